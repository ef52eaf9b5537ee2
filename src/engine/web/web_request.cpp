/*
 * Stores how a request ended and tells its callback, from Finish or, when already done, straight
 * from OnDone.
 */
#include "engine/web/web_request.h"

#include <utility>

namespace engine {

WebRequest::WebRequest(std::uint64_t id, std::string url) : id_(id), url_(std::move(url)) {}

bool WebRequest::Ok() const {
  return done_ && reply_.failure == WebFailure::None && reply_.status >= 200 && reply_.status < 300;
}

void WebRequest::OnDone(Callback callback) {
  if (done_) {
    if (callback) callback(*this);
    return;
  }
  callback_ = std::move(callback);
}

void WebRequest::Finish(WebReply reply, bool notify) {
  reply_ = std::move(reply);
  done_ = true;
  // Emptied first, so whatever the callback captured is released when this returns.
  Callback callback = std::exchange(callback_, nullptr);
  if (notify && callback) callback(*this);
}

}  // namespace engine
