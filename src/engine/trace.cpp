#include "engine/trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/text.h"
#include "runtime/textfile.h"
#include "shell/sqlutil.h"

namespace brnx6 {

namespace {

// The trace file opened for writing without following a link and without waiting on a pipe, or
// -1 (errno set) when it is no regular file of its own. `flags`: O_APPEND or O_TRUNC.
int openTraceFile(const std::string& path, int flags) {
  const int fd =
      ::open(path.c_str(),
             O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (flags & O_APPEND), 0644);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  if ((flags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
  }
  return fd;
}

}  // namespace

bool tracingSwitchedOn(SqlConnection& db) {
  return toReal(LEERVSV(db, "Brnx6:DebugQSAC", 0, "Debug CrearQSAC", "Numerica", "")) != 0;
}

Trace::~Trace() {
  close();
}

void Trace::append(std::string_view record) {
  if (path_.empty() || failed_) return;
  if (file_ == nullptr) {
    const int fd = openTraceFile(path_, O_APPEND);
    file_ = fd < 0 ? nullptr : ::fdopen(fd, "ab");
    if (file_ == nullptr) {
      if (fd >= 0) ::close(fd);
      failed_ = true;
      return;
    }
  }
  std::string line = latin1FromUtf8(utf8Prefix(record, kRecordChars));
  // A line break inside a statement would split the record in two.
  for (char& c : line)
    if (c == '\r' || c == '\n') c = ' ';
  line += "\r\n";
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) failed_ = true;
}

void Trace::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool clearTrace(const std::string& path) {
  const int fd = openTraceFile(path, O_TRUNC);
  return fd >= 0 && ::close(fd) == 0;
}

}  // namespace brnx6
