/*
 * Converts text between UTF-8 and Latin-1, and writes and reads files with every failure returned
 * as a status. A write goes through create, then any number of appends, then close. The bytes
 * collect in a temporary file beside the target, and close hands it to putInPlace once they are
 * flushed and synced. The writer's open handle, temporary name and first failure decide what each
 * later call does. Reading runs the other way: bytes are gathered up to a line feed and then
 * widened to UTF-8.
 */
#include "runtime/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>
#include <utility>

#include "runtime/text.h"

namespace brnx6 {
namespace {

std::string reason(int error) {
  return std::generic_category().message(error);
}

FileStatus failure(std::string_view what, const std::string& path, int error) {
  return {std::string(what) + " \"" + path + "\": " + reason(error)};
}

}  // namespace

std::string temporaryName(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  // A short name of its own, so that a file whose name is as long as the folder allows still
  // gets one; hidden, and named for the program that left it should it ever be left.
  const std::string::size_type slash = path.rfind('/');
  // The slash stays with the folder; a path without one gives "", so the temporary file lands in
  // the current folder.
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  // For "/a/b.txt" in process 1234, the first call gives "/a/.brnx6-1234-1.tmp". The counter is
  // atomic, so two threads never get the same number.
  return folder + ".brnx6-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
}

std::string latin1FromUtf8(std::string_view utf8) {
  std::string out;
  // Each character takes at least one byte and gives exactly one, so the input's size is enough
  // room.
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Char c = utf8At(utf8, i);
    if (!c.valid || c.codePoint < 0x100)
      out += static_cast<char>(c.codePoint);  // Latin-1, or a stray byte kept as it came
    else
      out += '?';  // beyond Latin-1
    i += c.length;
  }
  return out;
}

std::string utf8FromLatin1(std::string_view latin1) {
  std::string out;
  // Room for one character in eight above ASCII; a text with more of them only makes the string
  // grow.
  out.reserve(latin1.size() + latin1.size() / 8);
  for (const char c : latin1) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      // Every byte from 0x80 up becomes two: 0xF1 ("ñ") gives 0xC0 | 3 = 0xC3, then 0x80 | 0x31 =
      // 0xB1.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

// The exchange leaves `other` without a file, so its destructor neither closes the handle nor
// deletes the temporary file that now belongs here. The record buffer is not carried over, as it
// holds nothing between lines.
TextFileWriter::TextFileWriter(TextFileWriter&& other) noexcept
    : path_(std::move(other.path_)),
      tempPath_(std::move(other.tempPath_)),
      file_(std::exchange(other.file_, nullptr)),
      status_(std::move(other.status_)) {}

TextFileWriter& TextFileWriter::operator=(TextFileWriter&& other) noexcept {
  if (this != &other) {
    // The file this writer had open is dropped first; once its handle and name are overwritten,
    // nothing could close or delete it.
    abandon();
    path_ = std::move(other.path_);
    tempPath_ = std::move(other.tempPath_);
    file_ = std::exchange(other.file_, nullptr);
    status_ = std::move(other.status_);
  }
  return *this;
}

TextFileWriter::~TextFileWriter() {
  abandon();
}

FileStatus TextFileWriter::create(const std::string& path) {
  abandon();
  path_ = path;
  status_ = {};
  if (path.empty()) return failure("No se pudo crear el archivo", path, ENOENT);
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempPath_ = temporaryName(path);
    // O_EXCL makes the open fail when the name is already taken, so no existing file is ever
    // written over. Only that failure (EEXIST) is worth another try with the next number; any
    // other ends the loop.
    fd = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int error = errno;
    tempPath_.clear();
    return failure("No se pudo crear el archivo", path, error);
  }
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    // Kept before close and unlink, which may change errno.
    const int error = errno;
    ::close(fd);
    ::unlink(tempPath_.c_str());
    tempPath_.clear();
    return failure("No se pudo crear el archivo", path, error);
  }
  return {};
}

void TextFileWriter::appendRecord(std::string& out, std::string_view utf8) {
  // The line in Latin-1, as latin1FromUtf8 gives it, cut at the record's length, in one pass. A
  // line break would split the record, and no control character of a text (ESC, BEL, a form
  // feed) is to reach whoever shows the file.
  const std::size_t start = out.size();
  const auto shown = [](unsigned char b) {
    return b < 0x20 || (b >= 0x7F && b < 0xA0) ? ' ' : static_cast<char>(b);
  };
  // The limit counts Latin-1 characters written, not UTF-8 bytes read: 5000 "ñ" take 10000 bytes
  // of input and still fit. The CR LF comes on top, so a full record has 5002 bytes.
  for (std::size_t i = 0; i < utf8.size() && out.size() - start < kRecordChars;) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out += shown(b);
      ++i;
      continue;
    }
    const Utf8Char c = utf8At(utf8, i);
    // Latin-1, or a stray byte kept as it came; '?' beyond Latin-1.
    out += !c.valid || c.codePoint < 0x100 ? shown(static_cast<unsigned char>(c.codePoint)) : '?';
    i += c.length;
  }
  out += "\r\n";
}

FileStatus TextFileWriter::appendLine(std::string_view utf8) {
  if (file_ == nullptr) {
    return {"No hay un archivo abierto para escribir" +
            (path_.empty() ? std::string() : " \"" + path_ + "\"")};
  }
  // The first failure is kept, since a file with a gap in it must not go on growing as if it were
  // whole.
  if (!status_.ok()) return status_;
  // Into a buffer that serves every line.
  record_.clear();
  appendRecord(record_, utf8);
  if (std::fwrite(record_.data(), 1, record_.size(), file_) != record_.size()) {
    status_ = failure("No se pudo escribir el archivo", path_, errno);
  }
  return status_;
}

FileStatus TextFileWriter::appendBytes(std::string_view bytes) {
  if (file_ == nullptr) {
    return {"No hay un archivo abierto para escribir" +
            (path_.empty() ? std::string() : " \"" + path_ + "\"")};
  }
  if (!status_.ok()) return status_;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    status_ = failure("No se pudo escribir el archivo", path_, errno);
  }
  return status_;
}

// The whole of a file written at once, under a temporary name and put in place when complete.
FileStatus writeWholeFile(const std::string& path, std::string_view bytes) {
  TextFileWriter file;
  FileStatus status = file.create(path);
  // If any step fails, the status is returned and the destructor of `file` deletes the temporary
  // file.
  if (status) status = file.appendBytes(bytes);
  if (status) return file.close();
  return status;
}

FileStatus putInPlace(const std::string& temp, const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, where stat would follow it and take it for the file it points
  // to. When lstat fails for any reason the rename is tried, and its own error is the one told.
  if (::lstat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
    if (std::rename(temp.c_str(), path.c_str()) == 0) return {};
    const FileStatus f = failure("No se pudo completar el archivo", path, errno);
    ::unlink(temp.c_str());
    return f;
  }
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    ::unlink(temp.c_str());
    return {"No se reemplaza \"" + path + "\": no es un archivo regular (" +
            (S_ISLNK(st.st_mode)   ? "es un enlace simbólico; indique el archivo al que apunta"
             : S_ISDIR(st.st_mode) ? "es una carpeta"
                                   : "no se puede escribir en él") +
            ")"};
  }
  // A pipe nobody reads is not waited on.
  const int out = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  // Opened only when the destination could be, so that errno below still belongs to the first open
  // that failed.
  const int in = out < 0 ? -1 : ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  FileStatus result;
  if (out < 0) {
    // ENXIO is how a non-blocking open for writing says that a pipe has no reader.
    result = errno == ENXIO
                 ? FileStatus{"No se pudo escribir \"" + path + "\": nadie lee de esa tubería"}
                 : failure("No se pudo escribir el archivo", path, errno);
  } else if (in < 0) {
    result = failure("No se pudo leer el archivo", temp, errno);
  } else {
    ::fcntl(out, F_SETFL, ::fcntl(out, F_GETFL) & ~O_NONBLOCK);
    // The descriptor is blocking again by now, so a slow reader makes write wait instead of
    // failing with EAGAIN.
    char buffer[65536];
    for (ssize_t n; result.ok() && (n = ::read(in, buffer, sizeof buffer)) != 0;) {
      if (n < 0) {
        result = failure("No se pudo leer el archivo", temp, errno);
        break;
      }
      // write may take only part: if it accepts 4096 of 65536 bytes, the next call offers the
      // other 61440. A failure leaves just this inner loop; the outer one then stops on
      // result.ok() before reading more.
      for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(out, buffer + done, static_cast<std::size_t>(n - done));
        if (w < 0) {
          result = failure("No se pudo escribir el archivo", path, errno);
          break;
        }
        done += w;
      }
    }
  }
  if (in >= 0) ::close(in);
  if (out >= 0 && ::close(out) != 0 && result.ok()) {
    result = failure("No se pudo escribir el archivo", path, errno);
  }
  ::unlink(temp.c_str());
  return result;
}

FileStatus TextFileWriter::close() {
  if (file_ == nullptr) {
    return {"No hay un archivo abierto para escribir" +
            (path_.empty() ? std::string() : " \"" + path_ + "\"")};
  }
  // An earlier append failure skips the flush, the sync and putInPlace, but the handle is still
  // closed and the temporary file deleted.
  FileStatus result = status_;
  if (result.ok() && std::fflush(file_) != 0) {
    result = failure("No se pudo escribir el archivo", path_, errno);
  }
  // The data is forced to disk before the rename, so that the final name does not come to stand
  // for contents still in memory.
  if (result.ok() && ::fsync(::fileno(file_)) != 0) {
    result = failure("No se pudo escribir el archivo", path_, errno);
  }
  const int closed = std::fclose(file_);
  const int closeError = errno;
  // fclose releases the handle even when it fails, so it must not be used or closed again.
  file_ = nullptr;
  if (result.ok() && closed != 0) {
    result = failure("No se pudo escribir el archivo", path_, closeError);
  }
  if (result.ok()) result = putInPlace(tempPath_, path_);
  if (!result.ok()) ::unlink(tempPath_.c_str());
  tempPath_.clear();
  status_ = result;
  return result;
}

void TextFileWriter::abandon() {
  // Without an open file there is nothing to drop; this is what makes the destructor harmless
  // after close().
  if (file_ == nullptr) return;
  std::fclose(file_);
  file_ = nullptr;
  ::unlink(tempPath_.c_str());
  tempPath_.clear();
}

TextFileReader::~TextFileReader() {
  close();
}

FileStatus TextFileReader::open(const std::string& path) {
  close();
  path_ = path;
  file_ = std::fopen(path.c_str(), "rb");
  status_ = file_ == nullptr ? failure("No se pudo abrir el archivo", path, errno) : FileStatus{};
  return status_;
}

bool TextFileReader::readLine(std::string& line) {
  line.clear();
  // A failed open or an earlier read error ends the reading here, so a caller may loop without
  // checking open first.
  if (file_ == nullptr || !status_.ok()) return false;
  std::string bytes;
  int c = 0;
  while ((c = std::getc(file_)) != EOF && c != '\n') bytes += static_cast<char>(c);
  if (c == EOF) {
    // The part of a line read before the error is dropped, not passed on as a whole line.
    if (std::ferror(file_)) {
      status_ = failure("No se pudo leer el archivo", path_, errno);
      return false;
    }
    if (bytes.empty()) return false;  // the end, after the last line ending
  }
  // One CR before the line feed goes; a CR elsewhere in the line stays. An empty line still
  // returns true with an empty text.
  if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
  line = utf8FromLatin1(bytes);
  return true;
}

void TextFileReader::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

TextFileLines readTextFile(const std::string& path) {
  TextFileLines out;
  TextFileReader reader;
  out.status = reader.open(path);
  std::string line;
  while (reader.readLine(line)) out.lines.push_back(line);
  // An open failure is kept as it is. A read error replaces the good status, and the lines read
  // before it stay in the result.
  if (out.status.ok()) out.status = reader.status();
  return out;
}

}  // namespace brnx6
