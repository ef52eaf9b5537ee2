/*
 * Scans bytes as they are read, line by line, until a blank line ends the reply's head; later
 * reads pass unchecked. The state lasts between reads, so a line may arrive in pieces.
 */
#include "engine/web/head_capped_stream.h"

namespace engine {
namespace {

constexpr std::size_t kStatusCodeEnd = 12;  // "HTTP/1.1 100"

}  // namespace

ssize_t HeadCappedStream::read(char* data, size_t size) {
  const ssize_t got = inner_.read(data, size);
  for (ssize_t i = 0; i < got && !inBody_; ++i) {
    if (!Take(data[i])) return -1;
  }
  return got;
}

bool HeadCappedStream::Take(char c) {
  if (++headBytes_ > kMaxHeadBytes) return false;
  if (c != '\n') {
    if (lineStart_.size() < kStatusCodeEnd) lineStart_ += c;
    return ++lineBytes_ <= kMaxLineBytes;
  }
  const bool blank = lineBytes_ == 0 || lineStart_ == "\r";
  if (blank) {
    // The head ends here, unless this was an interim "100 Continue" block.
    inBody_ = !interim_;
    atStatusLine_ = true;
  } else if (atStatusLine_) {
    // In "HTTP/1.1 100" the code starts at index 9. The size test comes first because compare
    // throws when the line is shorter than that.
    interim_ = lineStart_.size() == kStatusCodeEnd && lineStart_.compare(9, 3, "100") == 0;
    atStatusLine_ = false;
  }
  lineBytes_ = 0;
  lineStart_.clear();
  return true;
}

}  // namespace engine
