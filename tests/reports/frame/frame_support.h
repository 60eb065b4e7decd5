// What the frame tests share: one library instance with the services a report frame works with
// (headless user interface, destination chooser and front, a mailer, an exporter), a rights layer
// that answers from the test, and a small synthetic report of three pages.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/library_state.h"
#include "reports/frame/frame.h"
#include "runtime/export_chooser.h"
#include "runtime/report/layout.h"
#include "runtime/ui.h"
#include "shell/export.h"
#include "shell/library.h"
#include "shell/mail.h"
#include "shell/utility.h"

namespace brnx6::testing {

namespace fs = std::filesystem;

inline std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Standard output of a command.
inline std::string commandOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

// The calls that start with a prefix ("LEERSCC"), in order.
inline std::vector<std::string> callsOf(const std::vector<std::string>& calls,
                                        std::string_view prefix) {
  std::vector<std::string> out;
  for (const std::string& c : calls) {
    if (c.starts_with(prefix)) out.push_back(c);
  }
  return out;
}

// The rights of the test: the procedures the user may run, the per-procedure flag and the
// per-control answers, and the calls it was asked.
class TestRights : public Utility {
 public:
  TestRights(Zul& zul, UserInterface& ui) : Utility(zul, ui) {}

  bool O_VERIFI(std::string_view user, std::string_view application,
                std::string_view procedure) override {
    calls.push_back("O_VERIFI " + std::string(user) + " " + std::string(application) + " " +
                    std::string(procedure));
    return allowed.contains(std::string(procedure));
  }
  std::string LEERSPR(std::string_view, std::string_view procedure) override {
    calls.push_back("LEERSPR " + std::string(procedure));
    return perControl;
  }
  std::string LEERSCC(std::string_view, std::string_view procedure, std::string_view control,
                      std::string_view group) override {
    calls.push_back("LEERSCC " + std::string(procedure) + " " + std::string(control) + " " +
                    std::string(group));
    return controlAnswer;
  }
  void O_TRAERTF(std::string_view key, std::string_view application, std::string_view library,
                 std::string_view procedure) override {
    calls.push_back("O_TRAERTF " + std::string(key) + " " + std::string(application) + " " +
                    std::string(library) + " " + std::string(procedure));
  }

  std::set<std::string> allowed;
  std::string perControl = "0";
  std::string controlAnswer = "  ";
  std::vector<std::string> calls;
};

// A temporary folder of its own for one test.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "brnx6-frame-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const fs::path& path() const { return path_; }
  std::string operator/(std::string_view name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// One library instance signed on as ADMIN of company "01", with every service of the frame.
struct FrameInstance {
  explicit FrameInstance(const TempFolder& folder, MailSettings mail = {})
      : library(ui, folder.path() / "brnx6.INI"),
        rights(state.ZUL, ui),
        front(ui),
        mailer(ui, std::move(mail)),
        exportChooser(folder / "exportado.csv"),
        exporter(ui, exportChooser),
        services{{library, rights, state.ZUL, state.flags}, destination, front, mailer, exporter} {
    state.ui = &ui;
    state.GLO.EMPRESA = "Comercial Andina S.A.";
    state.GLO.USUARIO = "ADMIN";
    state.GLO.TP_GENERA = "Balance de Prueba";
    state.GLO.ANO_I = "2025";
    state.GLO.MES_I = "01";
    state.GLO.ANO_F = "2025";
    state.GLO.MES_F = "12";
    state.ZUL.APLICACION = "CONTAB";
    state.ZUL.USUARIO = "ADMIN";
    state.ZUL.GRUPO = "ADM";
    state.ZUL.COMPANIA = "01";
    for (const ReportProcedureRow& row : reportProcedures()) {
      rights.allowed.insert("Brnx6:" + std::string(row.procedure));
    }
  }

  // The destination dialog answers with this destination and file name.
  void choose(std::string_view destination, const std::string& file = {},
              const std::string& pdf = {}) {
    DestinationSettings s;
    s.destination = std::string(destination);
    s.file = file;
    s.pdf = pdf;
    this->destination.answer = s;
  }

  HeadlessUi ui;
  LibraryState state;
  Library library;
  TestRights rights;
  HeadlessDestinationChooser destination;
  HeadlessFront front;
  Mailer mailer;
  HeadlessExportChooser exportChooser;
  Exporter exporter;
  FrameServices services;
};

// A synthetic report of three pages on the frame: the common page header, then 110 account lines
// of 177 thousandths of an inch in a report area of 9156, which holds 51 lines a page. Every line
// also goes to the text file and adds an export row.
class SyntheticReport {
 public:
  static constexpr int kLines = 110;

  explicit SyntheticReport(ReportFrame& frame) : frame_(frame) {
    layout.area = {219, 1219, 8260, 9156};
    layout.font = {"Tahoma", 8};
    Band& header = layout.setHeader({219, 125, 8240, 1073});
    frame.commonHeader(header);
    header.text("Cuenta", {42, 896});
    header.text("Saldo Final", {7167, 896});
    Band& line = layout.addDetail("Cuenta", 177);
    line.var(NOMCUENTA, "s55", {42, 0, 3479});
    line.var(SALDOCUE, "n(18.2)", {6844, 0}).withFont({"Arial", 8});
  }

  // Prints the lines; `during` runs after line `at`.
  void run(int at = 0, const std::function<void()>& during = {}) {
    frame_.run(layout, [&](Report& report) {
      frame_.showLoading();
      WalkProgress walk = frame_.walk(kLines, true);
      for (int i = 1; i <= kLines; ++i) {
        const std::string code = std::to_string(1100 + i);
        walk.row(code);
        NOMCUENTA = code + " Cuenta número " + std::to_string(i);
        SALDOCUE = i * 100.5;
        report.print("Cuenta");
        frame_.writeLine(TextLine().empty(5).text(NOMCUENTA).number(SALDOCUE));
        frame_.QDAT.clear();
        frame_.QDAT->C[1] = NOMCUENTA;
        frame_.QDAT->C[2] = plainNumber(SALDOCUE);
        frame_.QDAT.add();
        if (i == at && during) during();
      }
    });
  }

  Layout layout;
  CString<81> NOMCUENTA;
  double SALDOCUE = 0;

 private:
  ReportFrame& frame_;
};

}  // namespace brnx6::testing
