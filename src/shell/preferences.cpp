/*
 * Reads and updates settings in an INI file, keeping no file contents in memory between calls.
 * Lookup and update go through the same line parsers and name folding, so an entry written by one
 * is found by the other. An update loads the lines, changes or inserts one entry and passes the
 * list on to be written to a temporary file and renamed into place. If the read fails, an update
 * returns the message and writes nothing, while a lookup just reports no value. The window
 * geometry functions need only the abstract store and make four separate calls per window.
 */
#include "shell/preferences.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <system_error>
#include <vector>

#include "runtime/text.h"

namespace brnx6 {
namespace {

// Takes the error number as an argument because callers that clean up first must save errno before
// close or unlink can overwrite it.
FileStatus failure(std::string_view what, const std::filesystem::path& path, int error) {
  return {std::string(what) + " \"" + path.string() +
          "\": " + std::generic_category().message(error)};
}

std::string foldedName(std::string_view s) {
  return upper(trim(s));
}

// The file's lines without their line endings. A missing file has no lines; any other failure to
// read it is returned, so that an update never replaces a file it could not read.
// Only a regular file is read, so that a pipe or a device named as the settings never holds the
// program up nor fills its memory, and only up to a size no settings file reaches. A UTF-8
// byte-order mark at its start, as Windows editors write it, is not part of the first line.
FileStatus readLines(const std::filesystem::path& path, std::vector<std::string>& lines) {
  constexpr off_t kLargest = 4 << 20;
  lines.clear();
  // O_NONBLOCK lets the open of a pipe with no writer return at once instead of waiting for one.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return failure("No se pudo leer el archivo de preferencias", path, errno);
  }
  struct stat st {};
  // The checks use the open descriptor, not the path, so they hold for the very file that is read
  // next.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kLargest) {
    const bool regular = S_ISREG(st.st_mode);
    ::close(fd);
    return {"No se pudo leer el archivo de preferencias \"" + path.string() +
            "\": " + (regular ? "es demasiado grande" : "no es un archivo regular")};
  }
  // On success the stream owns the descriptor and fclose closes it; on failure it must still be
  // closed by hand.
  std::FILE* f = ::fdopen(fd, "rb");
  if (f == nullptr) {
    const int error = errno;
    ::close(fd);
    return failure("No se pudo leer el archivo de preferencias", path, error);
  }
  std::string line;
  int c;
  long read = 0;
  // Counting again covers a file that grows after the size check. A file of exactly 4194304 bytes
  // ends with EOF and passes; one byte more stops the loop with `read` above the limit, which is
  // tested below.
  while ((c = std::fgetc(f)) != EOF && ++read <= kLargest) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // The error flag and errno are taken before fclose, which ends the stream and may change errno.
  const bool failed = std::ferror(f) != 0;
  const int error = errno;
  std::fclose(f);
  if (failed) return failure("No se pudo leer el archivo de preferencias", path, error);
  if (read > kLargest)
    return {"No se pudo leer el archivo de preferencias \"" + path.string() +
            "\": es demasiado grande"};
  // Text after the last line feed still counts as a line, while a file ending in a line feed gets
  // no extra empty one.
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (!lines.empty() && lines.front().starts_with("\xEF\xBB\xBF")) lines.front().erase(0, 3);
  return {};
}

// The section a "[name]" line opens, or nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return std::nullopt;
  return t.substr(1, t.size() - 2);
}

// Both views point into the parsed line and are valid only while that string stays unchanged.
struct KeyValue {
  std::string_view key;
  std::string_view value;
};

// The key and value of a "key=value" line, or nothing for comments, blank and other lines.
std::optional<KeyValue> keyValueOf(std::string_view line) {
  const std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  // The first "=" divides the line, so "a=b=c" gives key "a" and value "b=c"; a value may hold
  // "=", a key may not.
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return KeyValue{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

bool hasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

FileStatus writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  static std::atomic<unsigned> counter{0};
  std::string temp;
  int fd = -1;
  // Process number and counter make the name distinct, and O_EXCL refuses a file that already
  // exists. Only that refusal leads to another name, at most 100 times; other errors end the loop.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp =
        path.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return failure("No se pudo escribir el archivo de preferencias", path, errno);
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  // A write may take only part of the text, so the loop continues from the bytes already accepted.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      return failure("No se pudo escribir el archivo de preferencias", path, error);
    }
    done += static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the settings name on
  // incomplete contents.
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return failure("No se pudo escribir el archivo de preferencias", path, error);
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return failure("No se pudo escribir el archivo de preferencias", path, error);
  }
  return {};
}

// The whole text must be a number that fits an int: "-8" is accepted; "12px", "" and an
// overflowing value give nothing.
std::optional<int> wholeNumber(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int v = 0;
  const char* end = text->data() + text->size();
  const auto [p, ec] = std::from_chars(text->data(), end, v);
  if (ec != std::errc() || p != end) return std::nullopt;
  return v;
}

}  // namespace

std::optional<std::string> IniFile::fetch(std::string_view section, std::string_view key) const {
  std::vector<std::string> lines;
  if (!readLines(path_, lines)) return std::nullopt;
  const std::string wantSection = foldedName(section);
  const std::string wantKey = foldedName(key);
  bool inSection = false;
  for (const std::string& line : lines) {
    if (const auto s = sectionOf(line)) {
      // A section name may occur more than once; the search covers each such block and the first
      // matching key wins.
      inSection = foldedName(*s) == wantSection;
    } else if (inSection) {
      if (const auto kv = keyValueOf(line); kv && foldedName(kv->key) == wantKey) {
        return std::string(kv->value);
      }
    }
  }
  return std::nullopt;
}

FileStatus IniFile::update(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view s = trim(section);
  const std::string_view k = trim(key);
  if (s.empty() || hasLineBreak(s) || s.find(']') != std::string_view::npos) {
    return {"Nombre de sección no válido para el archivo de preferencias \"" + path_.string() +
            "\": \"" + std::string(section) + "\""};
  }
  if (k.empty() || hasLineBreak(k) || k.find('=') != std::string_view::npos || k.front() == '[' ||
      k.front() == ';') {
    return {"Nombre de clave no válido para el archivo de preferencias \"" + path_.string() +
            "\": \"" + std::string(key) + "\""};
  }
  // A line break would split the value, and its remainder would be read back as a separate line.
  if (hasLineBreak(value)) {
    return {"Valor no válido para el archivo de preferencias \"" + path_.string() +
            "\": contiene un salto de línea"};
  }

  std::vector<std::string> lines;
  if (FileStatus read = readLines(path_, lines); !read) return read;

  const std::string wantSection = foldedName(s);
  const std::string wantKey = foldedName(k);
  const std::string entry = std::string(k) + "=" + std::string(trim(value));
  bool inSection = false;
  // For "[A]", "x=1", "", "[B]" this becomes 1 at the header and 2 after the key, so a new entry
  // for A lands before the blank line.
  std::optional<std::size_t> sectionEnd;  // after the last key line of the section
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = sectionOf(lines[i])) {
      inSection = foldedName(*name) == wantSection;
      if (inSection && !sectionEnd) sectionEnd = i + 1;
    } else if (inSection) {
      if (const auto kv = keyValueOf(lines[i])) {
        if (foldedName(kv->key) == wantKey) {
          // Keeps the key's spelling from the file. The new text is complete before the assignment
          // replaces the line that the key view points into.
          lines[i] = std::string(kv->key) + "=" + std::string(trim(value));
          return writeLines(path_, lines);
        }
        sectionEnd = i + 1;
      }
    }
  }
  if (sectionEnd) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
  } else {
    if (!lines.empty() && !trim(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(s) + "]");
    lines.push_back(entry);
  }
  return writeLines(path_, lines);
}

std::optional<WindowGeometry> fetchWindowGeometry(const Preferences& store,
                                                  std::string_view procedure) {
  const auto x = wholeNumber(store.fetch(procedure, "X"));
  const auto y = wholeNumber(store.fetch(procedure, "Y"));
  const auto w = wholeNumber(store.fetch(procedure, "Width"));
  const auto h = wholeNumber(store.fetch(procedure, "Height"));
  // X and Y may be negative; one missing or malformed value discards all four.
  if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
  return WindowGeometry{*x, *y, *w, *h};
}

FileStatus storeWindowGeometry(Preferences& store, std::string_view procedure,
                               const WindowGeometry& geometry) {
  for (const auto& [key, v] :
       {std::pair{"X", geometry.x}, std::pair{"Y", geometry.y}, std::pair{"Width", geometry.width},
        std::pair{"Height", geometry.height}}) {
    // Stops at the first failure, leaving the values already stored in place.
    if (FileStatus done = store.update(procedure, key, std::to_string(v)); !done) return done;
  }
  return {};
}

}  // namespace brnx6
