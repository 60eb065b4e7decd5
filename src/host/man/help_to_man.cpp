// help_to_man: writes the manual page of a program, or of one of its commands, from the text its
// --help prints, so that the page and the help never say different things.
//
//   help_to_man --out FILE --name PAGE --summary TEXT --version V [--see PAGE]... -- PROGRAM ARG...
//
// runs PROGRAM ARG... (its --help), and writes FILE: NAME "PAGE - TEXT" (what whatis and apropos
// find), SYNOPSIS from the "usage:" lines, then the help as the page's sections: a line that ends
// in ":" over an indented block is a heading ("Examples:" the section EXAMPLES), a paragraph that
// begins "Exit status:" the section EXIT STATUS, "  --option VALUE  text" an entry of a list,
// deeper lines under an entry kept as they are, and every example as an example, one command a
// line. SEE ALSO names the other pages. The page is UTF-8, and says so to the formatter.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// Text for the formatter: backslashes and hyphens as themselves (so that an option copied from
// the page is an option), and no line that it would take for a request.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::size_t indentOf(const std::string& line) {
  const std::size_t at = line.find_first_not_of(' ');
  return at == std::string::npos ? line.size() : at;
}

std::string trimmed(const std::string& line) {
  const std::size_t from = line.find_first_not_of(' ');
  if (from == std::string::npos) return {};
  return line.substr(from, line.find_last_not_of(' ') - from + 1);
}

// The standard output of the program run with its arguments, or false when it did not run well.
bool outputOf(char** argv, std::string& out) {
  int fds[2];
  if (::pipe(fds) != 0) return false;
  const pid_t pid = ::fork();
  if (pid < 0) return false;
  if (pid == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::close(fds[0]);
    ::close(fds[1]);
    ::execv(argv[0], argv);
    std::perror(argv[0]);
    ::_exit(127);
  }
  ::close(fds[1]);
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) out.append(buffer, n);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class Page {
 public:
  explicit Page(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::string body() {
    std::size_t i = 0;
    // SYNOPSIS: the usage lines, up to the first blank one.
    if (i < lines_.size() && lines_[i].starts_with("usage: ")) {
      out_ += ".SH SYNOPSIS\n.nf\n";
      for (; i < lines_.size() && !trimmed(lines_[i]).empty(); ++i) {
        const std::string& l = lines_[i];
        out_ += escaped(l.starts_with("usage: ") ? l.substr(7) : "    " + trimmed(l)) + "\n";
      }
      out_ += ".fi\n";
    }
    out_ += ".SH DESCRIPTION\n";
    while (i < lines_.size()) {
      const std::string& l = lines_[i];
      if (trimmed(l).empty()) {
        ++i;
        continue;
      }
      if (indentOf(l) == 0) {
        i = heading(i) ? i + 1 : paragraph(i);
      } else if (examples_) {
        i = example(i);
      } else {
        i = entry(i);
      }
    }
    return out_;
  }

 private:
  bool indentedNext(std::size_t i) const {
    return i + 1 < lines_.size() && indentOf(lines_[i + 1]) > 0 && !trimmed(lines_[i + 1]).empty();
  }

  bool heading(std::size_t i) {
    const std::string& l = lines_[i];
    if (!l.ends_with(":") || l.size() > 70 || !indentedNext(i)) return false;
    const std::string title = l.substr(0, l.size() - 1);
    examples_ = title == "Examples";
    if (examples_ || title == "Options" || title == "Commands") {
      out_ += ".SH " + upper(title) + "\n";
    } else {
      out_ += ".SS \"" + escaped(title) + "\"\n";
    }
    return true;
  }

  // Unindented lines up to a blank or an indented one, filled; "Exit status:" opens its section.
  std::size_t paragraph(std::size_t i) {
    std::string text;
    for (; i < lines_.size() && indentOf(lines_[i]) == 0 && !trimmed(lines_[i]).empty(); ++i) {
      text += (text.empty() ? "" : " ") + trimmed(lines_[i]);
    }
    constexpr std::string_view kExit = "Exit status: ";
    if (text.starts_with(kExit)) {
      out_ += ".SH \"EXIT STATUS\"\n";
      text = text.substr(kExit.size());
      examples_ = false;
    }
    out_ += ".PP\n" + escaped(text) + "\n";
    return i;
  }

  // "  command" (with its continuation lines after a backslash), then what it does, deeper.
  std::size_t example(std::size_t i) {
    const std::size_t base = indentOf(lines_[i]);
    out_ += ".PP\n.nf\n";
    bool more = true;
    for (; i < lines_.size() && more; ++i) {
      out_ += escaped(lines_[i].substr(base)) + "\n";
      more = lines_[i].ends_with("\\");
    }
    out_ += ".fi\n";
    std::string text;
    for (; i < lines_.size() && indentOf(lines_[i]) > base && !trimmed(lines_[i]).empty(); ++i) {
      text += (text.empty() ? "" : " ") + trimmed(lines_[i]);
    }
    if (!text.empty()) out_ += ".RS\n" + escaped(text) + "\n.RE\n";
    return i;
  }

  // "  TAG  text" and the lines under it: those at the text's column continue it, deeper ones
  // (a table of values) are kept as they are. An indented line with no tag is a paragraph.
  std::size_t entry(std::size_t i) {
    const std::string& l = lines_[i];
    const std::size_t base = indentOf(l);
    const std::string rest = l.substr(base);
    std::size_t gap = rest.find("  ");
    const bool bullet = rest.starts_with("- ");
    const bool tagged = !bullet && (rest.starts_with("-") || gap != std::string::npos);
    std::string tag, text;
    std::size_t column = 0;
    if (bullet) {
      out_ += ".IP \\(bu 2\n";
      text = rest.substr(2);
      column = base + 2;
    } else if (tagged) {
      if (gap == std::string::npos) gap = rest.size();
      tag = rest.substr(0, gap);
      const std::size_t start = rest.find_first_not_of(' ', gap);
      if (start != std::string::npos) {
        text = rest.substr(start);
        column = base + start;
      }
      out_ += ".TP\n.B " + escaped(tag) + "\n";
    } else {
      text = rest;
      column = base;
      out_ += ".PP\n";
    }
    ++i;
    // The text's column is that of the lines under the tag, where they start left of the first.
    if (tagged && i < lines_.size() && !trimmed(lines_[i]).empty()) {
      const std::size_t next = indentOf(lines_[i]);
      if (next > base && (column == 0 || next < column)) column = next;
    }
    if (!tagged && !bullet) {
      // An indented paragraph: its lines at its own indent, up to an entry or a blank.
      for (; i < lines_.size() && indentOf(lines_[i]) == base && !trimmed(lines_[i]).empty() &&
             !lines_[i].substr(base).starts_with("-");
           ++i) {
        text += " " + trimmed(lines_[i]);
      }
      out_ += escaped(text) + "\n";
      return i;
    }
    std::vector<std::string> kept;
    const auto flush = [&] {
      if (!text.empty()) out_ += escaped(text) + "\n";
      text.clear();
      if (kept.empty()) return;
      out_ += ".nf\n";
      for (const std::string& k : kept) out_ += escaped(k) + "\n";
      out_ += ".fi\n";
      kept.clear();
    };
    for (; i < lines_.size() && !trimmed(lines_[i]).empty(); ++i) {
      const std::size_t at = indentOf(lines_[i]);
      if (at <= base) break;
      if (at > column && tagged) {
        if (!text.empty()) flush();
        kept.push_back(lines_[i].substr(column));
        continue;
      }
      if (!kept.empty()) flush();
      text += (text.empty() ? "" : " ") + trimmed(lines_[i]);
    }
    flush();
    return i;
  }

  std::vector<std::string> lines_;
  std::string out_;
  bool examples_ = false;
};

int usage() {
  std::fprintf(stderr,
               "usage: help_to_man --out FILE --name PAGE --summary TEXT --version V "
               "[--see PAGE]... -- PROGRAM ARG...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, name, summary, version;
  std::vector<std::string> see;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--") break;
    if (i + 1 >= argc) return usage();
    const std::string v = argv[++i];
    if (a == "--out") {
      out = v;
    } else if (a == "--name") {
      name = v;
    } else if (a == "--summary") {
      summary = v;
    } else if (a == "--version") {
      version = v;
    } else if (a == "--see") {
      see.push_back(v);
    } else {
      return usage();
    }
  }
  if (i + 1 >= argc || out.empty() || name.empty() || summary.empty()) return usage();
  std::string help;
  if (!outputOf(argv + i + 1, help)) {
    std::fprintf(stderr, "help_to_man: %s did not print its help\n", argv[i + 1]);
    return 1;
  }
  std::vector<std::string> lines;
  for (std::size_t from = 0; from < help.size();) {
    std::size_t end = help.find('\n', from);
    if (end == std::string::npos) end = help.size();
    lines.push_back(help.substr(from, end - from));
    from = end + 1;
  }

  std::string page = ".\\\" -*- coding: UTF-8 -*-\n";
  page += ".TH " + upper(name) + " 1 \"\" \"" + name.substr(0, name.find('-')) + " " + version +
          "\" \"User Commands\"\n";
  page += ".SH NAME\n" + escaped(name) + " \\- " + escaped(summary) + "\n";
  page += Page(std::move(lines)).body();
  if (!see.empty()) {
    page += ".SH \"SEE ALSO\"\n";
    for (std::size_t k = 0; k < see.size(); ++k) {
      page += ".BR " + escaped(see[k]) + " (1)" + (k + 1 < see.size() ? "," : "") + "\n";
    }
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  file << page;
  file.close();
  if (!file) {
    std::fprintf(stderr, "help_to_man: cannot write %s: %s\n", out.c_str(), std::strerror(errno));
    return 1;
  }
  return 0;
}
