#pragma once
#include <httplib.h>

#include <memory>

#include "engine/web/url.h"

namespace engine {

// An HTTP library client for the address whose reply heads are capped (see
// HeadCappedStream); https verifies the server's certificate and host name
// against the system's trusted authorities.
std::unique_ptr<httplib::ClientImpl> MakeHttpClient(const Url& url);

}  // namespace engine
