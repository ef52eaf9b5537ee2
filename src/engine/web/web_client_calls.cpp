#include "engine/web/web_client.h"

// What both editions' clients share: the two kinds of request, and the end of those still open.
namespace engine {

std::shared_ptr<WebRequest> WebClient::Get(std::string_view url, double timeoutSeconds,
                                           std::size_t maxBodyBytes) {
  return Submit(url, false, {}, timeoutSeconds, maxBodyBytes);
}

std::shared_ptr<WebRequest> WebClient::PostForm(std::string_view url, const FormFields& fields,
                                                double timeoutSeconds, std::size_t maxBodyBytes) {
  return Submit(url, true, fields, timeoutSeconds, maxBodyBytes);
}

void WebClient::CancelOpen() {
  WebReply cancelled;
  cancelled.failure = WebFailure::Cancelled;
  cancelled.error = "cancelled";
  // The owners of callbacks may be gone already at shutdown, so none run.
  for (const auto& request : open_) request->Finish(cancelled, false);
}

}  // namespace engine
