#pragma once
#include <httplib.h>

#include <cstddef>
#include <string>

namespace engine {

// Passes a reply through, but fails the read once the status line or a header
// line gets longer than kMaxLineBytes, or all of them together longer than
// kMaxHeadBytes. The HTTP library holds a whole line in memory and matches the
// status line with a recursive std::regex, so an endless line from a hostile
// server would otherwise exhaust memory or the stack. The body is not touched.
class HeadCappedStream final : public httplib::Stream {
 public:
  static constexpr std::size_t kMaxLineBytes = 8u << 10;
  static constexpr std::size_t kMaxHeadBytes = 64u << 10;

  explicit HeadCappedStream(httplib::Stream& inner) : inner_(inner) {}

  bool is_readable() const override { return inner_.is_readable(); }
  bool is_writable() const override { return inner_.is_writable(); }
  ssize_t read(char* data, size_t size) override;
  ssize_t write(const char* data, size_t size) override { return inner_.write(data, size); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { inner_.get_remote_ip_and_port(ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { inner_.get_local_ip_and_port(ip, port); }
  socket_t socket() const override { return inner_.socket(); }

 private:
  // One byte of the head; false when a cap is passed.
  bool Take(char c);

  httplib::Stream& inner_;
  bool inBody_ = false;
  bool atStatusLine_ = true;
  bool interim_ = false;  // the current block answers "100 Continue"; another block follows
  std::size_t headBytes_ = 0;
  std::size_t lineBytes_ = 0;
  std::string lineStart_;  // enough of the line to read a status code
};

}  // namespace engine
