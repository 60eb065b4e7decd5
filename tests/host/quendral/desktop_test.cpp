// quendral on a real X display with a window manager, used as an accountant uses it: every key
// and click goes through the display server, nothing calls a widget, so the window system's
// modality and focus are those the user meets. A failing run leaves a picture of the screen in
// the build folder (desktop-failure.png); a passing one leaves the preview over the window
// (desktop-preview.png).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/demo/generator.h"
#include "support/cups_server.h"
#include "support/test_databases.h"
#include "support/x_session.h"

namespace brnx6::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A laptop's screen, lower than the preview's designed height.
constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;

// Points of the windows as fractions of their size: the windows are laid out in dialog units,
// so a control keeps its place relative to the window whatever the font.
struct Spot {
  double across;
  double down;
};
// "Saldos y Movimientos Contables", 335 × 221 units.
constexpr Spot kIndicar{(2 + 55) / 335.0, 210 / 221.0};
constexpr Spot kInforme{(171 + 38) / 335.0, 210 / 221.0};
constexpr Spot kSalir{(271 + 27) / 335.0, 210 / 221.0};
// "Asignar Clasificacion", 255 × 105 units.
constexpr Spot kAceptar{(59 + 27) / 255.0, 92 / 105.0};

constexpr const char* kWindow = "Saldos y Movimientos Contables";
constexpr const char* kForm = "Asignar Clasificacion";
constexpr const char* kDestination = "Destino del Reporte";
constexpr const char* kProgress = "Generando Reporte...";

class Desktop : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = XSession::missingProgram(); !missing.empty()) {
      if (underCi()) FAIL() << "no display server under CI: " << missing << " is not installed";
      GTEST_SKIP() << "desktop test skipped: " << missing << " is not installed";
    }
    folder_ = fs::temp_directory_path() / ("brnx6-desktop-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    demo::GenOptions options;
    options.uri = "sqlite:" + (folder_ / "demo.db").string();
    options.lines = 2000;
    demo::generateDemo(options);
    std::string why;
    if (!x_.start(folder_, kScreenWidth, kScreenHeight, why)) {
      if (underCi()) FAIL() << "no display server under CI: " << why;
      GTEST_SKIP() << "desktop test skipped: " << why;
    }
  }

  void TearDown() override {
    if (HasFailure() && !x_.display().empty()) {
      x_.screenshot(fs::path(BRNX6_BUILD_DIR) / "desktop-failure.png");
    }
    quendral_.stop();
    fs::remove_all(folder_);
  }

  // quendral on the display, signing on to the demo database; its own INI file in the folder,
  // where the window "Saldos y Movimientos Contables" was last left at the right of the screen.
  void startQuendral(const std::vector<std::string>& environment = {},
                     const std::vector<std::string>& signOn = {}) {
    std::ofstream(folder_ / "quendral.INI") << "[Brnx6:WinClaMCH]\nX=1040\nY=260\nWidth=503\n"
                                               "Height=332\n";
    std::vector<std::string> command = {"env", "-u", "QT_QPA_PLATFORM", "DISPLAY=" + x_.display()};
    command.insert(command.end(), environment.begin(), environment.end());
    for (const std::string& a : {std::string(BRNX6_QUENDRAL), std::string("--db"),
                                 "sqlite:" + (folder_ / "demo.db").string(), std::string("--ini"),
                                 (folder_ / "quendral.INI").string()}) {
      command.push_back(a);
    }
    command.insert(command.end(), signOn.begin(), signOn.end());
    ASSERT_TRUE(quendral_.start(command, folder_, folder_ / "quendral.log"));
  }

  // Waits for the window and brings it to the front.
  unsigned long front(const std::string& name) {
    const unsigned long w = x_.waitForWindow(name);
    EXPECT_NE(w, 0u) << "no window \"" << name << "\" on the screen";
    if (w != 0) {
      EXPECT_TRUE(x_.activate(w)) << name;
    }
    return w;
  }

  // Chooses the report in "Informe de :", which has the keyboard's focus when the window opens.
  void chooseReport(unsigned long window, const std::string& report) {
    ASSERT_TRUE(x_.activate(window));
    ASSERT_TRUE(x_.click(window, (84 + 64) / 335.0, (6 + 4) / 221.0));  // opens the list
    ASSERT_TRUE(x_.type(report));
    ASSERT_TRUE(x_.key("Return"));
  }

  // The period of 2025 on the highlighted criterion "Periodo", with priority 1, through the
  // criterion form.
  void setPeriod(unsigned long window) {
    ASSERT_TRUE(x_.click(window, kIndicar.across, kIndicar.down));
    const unsigned long form = front(kForm);
    ASSERT_NE(form, 0u);
    ASSERT_TRUE(x_.key("ctrl+a"));
    ASSERT_TRUE(x_.type("1"));
    ASSERT_TRUE(x_.key("Tab"));
    ASSERT_TRUE(x_.type("202501"));
    ASSERT_TRUE(x_.key("Tab Tab"));  // past its "..."
    ASSERT_TRUE(x_.type("202512"));
    ASSERT_TRUE(x_.click(form, kAceptar.across, kAceptar.down));
    ASSERT_TRUE(x_.waitUntilGone(kForm));
  }

  // "Informe" with the destination "Pantalla"; the preview window of that title once it shows.
  unsigned long runToScreen(unsigned long window, const std::string& title) {
    EXPECT_TRUE(x_.click(window, kInforme.across, kInforme.down));
    if (front(kDestination) == 0) return 0;
    EXPECT_TRUE(x_.key("Return"));  // "Pantalla" is the destination offered
    return front(title);
  }

  // The trial balance of 2025 from the window to the screen: its preview, 0 when it does not
  // show.
  unsigned long trialBalanceOnScreen(unsigned long window) {
    chooseReport(window, "Balance de Prueba");
    setPeriod(window);
    if (HasFatalFailure()) return 0;
    return runToScreen(window, "Balance de Prueba");
  }

  // Closes the preview as its menu "Archivo" → "Cerrar" does, by its key.
  void closePreview(unsigned long preview, const std::string& title) {
    ASSERT_TRUE(x_.activate(preview));
    ASSERT_TRUE(x_.key("ctrl+w"));
    EXPECT_TRUE(x_.waitUntilGone(title)) << "the preview \"" << title << "\" stays open";
  }

  fs::path folder_;
  XSession x_;
  Child quendral_;
};

TEST_F(Desktop, TwoReportsFromTheWindowThroughTheirPreviewsAndOut) {
  startQuendral();

  // Sign on as ADMIN to company "01".
  ASSERT_NE(front("Ingreso"), 0u);
  ASSERT_TRUE(x_.key("Tab ctrl+a"));
  ASSERT_TRUE(x_.type("ADMIN"));
  ASSERT_TRUE(x_.key("Tab ctrl+a"));
  ASSERT_TRUE(x_.type("01"));
  ASSERT_TRUE(x_.key("Tab Return"));  // past the completion of the company's name, "Aceptar"

  const unsigned long window = front(kWindow);
  ASSERT_NE(window, 0u);
  const unsigned long preview = trialBalanceOnScreen(window);
  ASSERT_NE(preview, 0u);
  EXPECT_FALSE(x_.shows(kProgress)) << "the progress window stays over the preview";
  const WindowBox box = x_.box(preview);
  EXPECT_TRUE(box.x >= 0 && box.y >= 0 && box.x + box.width <= kScreenWidth &&
              box.y + box.height <= kScreenHeight)
      << "the preview at " << box.x << "," << box.y << " of " << box.width << " × " << box.height
      << " does not fit the screen of " << kScreenWidth << " × " << kScreenHeight;
  x_.screenshot(fs::path(BRNX6_BUILD_DIR) / "desktop-preview.png");

  // The next page: the preview shows another picture.
  const std::string first = x_.picture(preview);
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(x_.key("Next"));
  bool turned = false;
  for (int i = 0; i < 50 && !turned; ++i) {
    turned = x_.picture(preview) != first;
    if (!turned) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(turned) << "the preview stays on its first page";

  // "Exportacion": the lines of the report into a file of the folder.
  ASSERT_TRUE(x_.key("alt+e"));
  ASSERT_NE(front("Exportacion"), 0u);
  const fs::path exported = folder_ / "balance.html";
  ASSERT_TRUE(x_.key("Tab ctrl+a"));
  ASSERT_TRUE(x_.type(exported.string()));
  ASSERT_TRUE(x_.key("Return"));
  bool written = false;
  for (int i = 0; i < 100 && !written; ++i) {
    std::error_code ec;
    written = fs::file_size(exported, ec) > 0 && !ec;
    if (!written) std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(written) << exported << " was not written";
  // The file is then opened with its program; where there is none, a box of the same caption
  // says so, and its "OK" closes it.
  if (const unsigned long said = x_.waitForWindow("Exportacion", 5); said != 0) {
    ASSERT_TRUE(x_.activate(said));
    ASSERT_TRUE(x_.key("Return"));
  }
  ASSERT_TRUE(x_.waitUntilGone("Exportacion"));

  closePreview(preview, "Balance de Prueba");

  // The window takes the next report.
  ASSERT_TRUE(x_.shows(kWindow));
  chooseReport(window, "Mov. Contable");
  const unsigned long second = runToScreen(window, "Movimiento Contable");
  ASSERT_NE(second, 0u);
  closePreview(second, "Movimiento Contable");

  // "Salir" closes the window; the host's own "Salir" then ends the program.
  ASSERT_TRUE(x_.activate(window));
  ASSERT_TRUE(x_.click(window, kSalir.across, kSalir.down));
  EXPECT_TRUE(x_.waitUntilGone(kWindow)) << "\"Salir\" leaves the window open";
  const unsigned long host = front("Quendral - Comercializadora Andina S.A.S.");
  ASSERT_NE(host, 0u);
  // "Consulta de Reporte" by its letter in the menu; Enter takes its highlighted row.
  ASSERT_TRUE(x_.key("alt+p"));
  ASSERT_TRUE(x_.key("o"));
  ASSERT_NE(front("Consulta de Reporte"), 0u);
  ASSERT_TRUE(x_.key("Return"));
  EXPECT_TRUE(x_.waitUntilGone("Consulta de Reporte")) << "Enter takes no row";
  ASSERT_TRUE(x_.activate(host));
  ASSERT_TRUE(x_.key("alt+p"));
  ASSERT_TRUE(x_.key("Up Return"));
  EXPECT_EQ(quendral_.wait(10s), std::optional<int>(0)) << "quendral does not end";

  // The window was left where it came back: its stored place is the one it opened at, not lower
  // by the frame the window manager draws around it.
  std::ifstream ini(folder_ / "quendral.INI");
  std::string line, section, x, y;
  while (std::getline(ini, line)) {
    if (line.starts_with("[")) section = line;
    if (section != "[Brnx6:WinClaMCH]") continue;
    if (line.starts_with("X=")) x = line.substr(2);
    if (line.starts_with("Y=")) y = line.substr(2);
  }
  EXPECT_EQ(std::pair(x, y), std::pair(std::string("1040"), std::string("260")));
}

// From the trial balance on screen to the ledger behind one of its account lines and back, and
// from a movement line of that ledger to its voucher.
TEST_F(Desktop, ADoubleClickOpensTheLedgerBehindABalanceLineAndEnterTheVoucherOfAMovement) {
  startQuendral({}, {"--user", "ADMIN", "--company", "01"});
  const unsigned long window = front(kWindow);
  ASSERT_NE(window, 0u);

  // By keyboard, on a window made larger: Enter on the criterion "Periodo" opens its form, Enter
  // on the form's focused "Aceptar" accepts it, and Enter on the focused "Informe" runs the
  // report.
  const WindowBox designed = x_.box(window);
  ASSERT_TRUE(x_.resize(window, designed.width + 200, designed.height + 150));
  const WindowBox larger = x_.box(window);
  EXPECT_GT(larger.width, designed.width);
  EXPECT_GT(larger.height, designed.height);
  chooseReport(window, "Balance de Prueba");
  ASSERT_TRUE(x_.key("Tab Tab Return"));  // past "Tipo de Informe" to the list
  const unsigned long form = front(kForm);
  ASSERT_NE(form, 0u) << "Enter on the criterion opens no form";
  ASSERT_TRUE(x_.key("ctrl+a"));
  ASSERT_TRUE(x_.type("1"));
  ASSERT_TRUE(x_.key("Tab"));
  ASSERT_TRUE(x_.type("202501"));
  ASSERT_TRUE(x_.key("Tab Tab"));
  ASSERT_TRUE(x_.type("202512"));
  ASSERT_TRUE(x_.key("Tab Tab Return"));  // past its "..." to "Aceptar"
  ASSERT_TRUE(x_.waitUntilGone(kForm)) << "Enter on \"Aceptar\" leaves the form open";
  ASSERT_TRUE(x_.activate(window));
  ASSERT_TRUE(x_.key("Tab Tab Tab Return"));  // from the list past the check box and "Indicar"
  ASSERT_NE(front(kDestination), 0u) << "Enter on \"Informe\" runs no report";
  ASSERT_TRUE(x_.key("Return"));
  const unsigned long preview = front("Balance de Prueba");
  ASSERT_NE(preview, 0u);

  // On the second page, the pointer over its account lines: 100 pixels below the menu and the
  // tool bar, a page at 96 dots per inch has its lines under the header.
  const std::string first = x_.picture(preview);
  ASSERT_TRUE(x_.key("Next"));
  std::string second;
  for (int i = 0; i < 50; ++i) {
    second = x_.picture(preview);
    if (second != first) break;
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_NE(second, first) << "the preview stays on its first page";
  const WindowBox box = x_.box(preview);
  ASSERT_TRUE(x_.pointAt(preview, box.width / 2, 230));
  std::this_thread::sleep_for(300ms);
  const std::string before = x_.picture(preview);

  ASSERT_TRUE(x_.doubleClick());
  const std::string ledgerTitle = "Auxiliares - cuadra con Balance de Prueba";
  const unsigned long ledger = front(ledgerTitle);
  ASSERT_NE(ledger, 0u) << "no ledger that adds up to the line clicked";
  x_.screenshot(fs::path(BRNX6_BUILD_DIR) / "desktop-drill-down.png");

  // Enter on the lines of the ledger, down from its first: its account lines open nothing, its
  // first movement line its voucher.
  unsigned long voucher = 0;
  for (int i = 0; i < 12 && voucher == 0; ++i) {
    ASSERT_TRUE(x_.key("Down Return"));
    voucher = x_.waitForWindow("Movimientos Diarios", 2);
  }
  ASSERT_NE(voucher, 0u) << "no movement line of the ledger opened its voucher";
  ASSERT_TRUE(x_.activate(voucher));
  ASSERT_TRUE(x_.key("Escape"));
  ASSERT_TRUE(x_.waitUntilGone("Movimientos Diarios"));

  closePreview(ledger, ledgerTitle);
  // Back at the same page of the trial balance, the same line highlighted.
  ASSERT_TRUE(x_.activate(preview));
  std::string after;
  for (int i = 0; i < 20; ++i) {
    after = x_.picture(preview);
    if (after == before) break;
    std::this_thread::sleep_for(100ms);
  }
  EXPECT_TRUE(after == before) << "the trial balance is not where it was left";
  closePreview(preview, "Balance de Prueba");
}

// "Imprimir" in the preview sends the pages through the print dialog "Imprimir" to the printer it
// offers, the default printer of the print service, where they arrive.
TEST_F(Desktop, ThePreviewPrintsToThePrinterOfThePrintDialog) {
  if (const std::string missing = CupsServer::missingProgram(); !missing.empty()) {
    if (underCi()) FAIL() << "no print service under CI: " << missing << " is not installed";
    GTEST_SKIP() << "printing skipped: " << missing << " is not installed";
  }
  fs::create_directories(folder_ / "cups");
  CupsServer cups;
  std::string why;
  if (!cups.start(folder_ / "cups", why)) {
    if (underCi()) FAIL() << "no print service under CI: " << why;
    GTEST_SKIP() << "printing skipped: " << why;
  }
  SocketPrinter printer;
  ASSERT_TRUE(cups.addDefaultPrinter("Contabilidad", printer.port(), why)) << why;
  startQuendral({"CUPS_SERVER=" + cups.socket()}, {"--user", "ADMIN", "--company", "01"});

  const unsigned long window = front(kWindow);
  ASSERT_NE(window, 0u);
  const unsigned long preview = trialBalanceOnScreen(window);
  ASSERT_NE(preview, 0u);
  ASSERT_TRUE(x_.key("ctrl+p"));
  // The print dialog speaks the product's language.
  ASSERT_NE(front("Imprimir"), 0u);
  ASSERT_TRUE(x_.key("Return"));  // the printer it offers: the default one

  // The demo company's trial balance of 2025 has the four pages the preview counts.
  EXPECT_EQ(printer.pages(60s, folder_ / "arrived.pdf"), 4);
  closePreview(preview, "Balance de Prueba");
}

}  // namespace
}  // namespace brnx6::testing
