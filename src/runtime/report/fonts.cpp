#include "runtime/report/fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <mutex>
#include <stdexcept>

#include "runtime/text.h"

namespace brnx6 {
namespace {

struct Face {
  const char* typeface;  // as layouts name it
  const char* family;    // as the page draws it
  // At 100 pageFont leaves the width of the font alone.
  int stretch;           // percent
};

// pageFamily returns a family from this table without asking Qt whether it exists, so a new row
// needs its font files in kFontFiles too.
constexpr Face kFaces[] = {
    {"Arial", "Liberation Sans", 100},           {"Helvetica", "Liberation Sans", 100},
    {"Tahoma", "Liberation Sans", 100},          {"Times New Roman", "Liberation Serif", 100},
    {"Courier New", "Liberation Mono", 100},     {"Verdana", "DejaVu Sans", 100},
    {"Sans Serif 17cpi", "Liberation Mono", 88},
};

constexpr const char* kDefaultFamily = "Liberation Sans";

// Returns a pointer into the static table, valid for the whole run, or null for a name the table
// lacks.
const Face* faceOf(std::string_view typeface) {
  for (const Face& f : kFaces) {
    if (sameName(f.typeface, typeface)) return &f;
  }
  return nullptr;
}

// Each font file from the first folder that has it; Debian's second Liberation release first.
constexpr const char* kFontFolders[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
    "/usr/share/fonts/truetype/dejavu/",
};

// Four styles of each family, so that bold and italic text gets a drawn face rather than one Qt
// slants or thickens itself.
constexpr const char* kFontFiles[] = {
    "LiberationSans-Regular.ttf",
    "LiberationSans-Bold.ttf",
    "LiberationSans-Italic.ttf",
    "LiberationSans-BoldItalic.ttf",
    "LiberationSerif-Regular.ttf",
    "LiberationSerif-Bold.ttf",
    "LiberationSerif-Italic.ttf",
    "LiberationSerif-BoldItalic.ttf",
    "LiberationMono-Regular.ttf",
    "LiberationMono-Bold.ttf",
    "LiberationMono-Italic.ttf",
    "LiberationMono-BoldItalic.ttf",
    "DejaVuSans.ttf",
    "DejaVuSans-Bold.ttf",
    "DejaVuSans-Oblique.ttf",
    "DejaVuSans-BoldOblique.ttf",
};

}  // namespace

void useSpanishQtTexts(QCoreApplication& app) {
  static bool installed = false;
  if (installed) return;
  // Kept for the application's life: Qt reads the translator whenever a dialog is made.
  static QTranslator translator;
  if (translator.load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    app.installTranslator(&translator);
    installed = true;
  }
}

void ensureGuiApplication() {
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    // A process can have only one application object, so one that cannot draw cannot be replaced
    // here.
    if (qobject_cast<QGuiApplication*>(existing) == nullptr) {
      throw std::logic_error(
          "drawing report pages needs a QGuiApplication, not a QCoreApplication");
    }
    return;
  }
  // Qt picks its platform while QApplication is constructed, so the variable must be set before
  // that. A platform the user has set is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // QApplication holds on to argc by reference and to argv, so both must live as long as it does.
  static int argc = 1;
  static char name[] = "brnx6";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends and is never destroyed: destroying it at exit runs after Qt's
  // per-thread font cache is gone and crashes.
  static QApplication* const app = new QApplication(argc, argv);
  (void)app;
}

int loadReportFonts() {
  static std::once_flag once;
  static int loaded = 0;
  // Concurrent callers wait here until the first has finished. If ensureGuiApplication throws, the
  // flag stays unset and the next call tries again.
  std::call_once(once, [] {
    ensureGuiApplication();
    for (const char* file : kFontFiles) {
      for (const char* folder : kFontFolders) {
        const QString path = QString::fromUtf8(folder) + QString::fromUtf8(file);
        if (!QFile::exists(path)) continue;
        if (QFontDatabase::addApplicationFont(path) >= 0) ++loaded;
        break;
      }
    }
  });
  return loaded;
}

std::string pageFamily(std::string_view typeface) {
  if (const Face* f = faceOf(typeface)) return f->family;
  // Must come before hasFamily, which needs the application object and should also see the
  // families just registered.
  loadReportFonts();
  const std::string name(rtrim(typeface));
  if (!name.empty() && QFontDatabase::hasFamily(QString::fromStdString(name))) return name;
  return kDefaultFamily;
}

QFont pageFont(const Font& f) {
  loadReportFonts();
  QFont q(QString::fromStdString(pageFamily(f.typeface)));
  // Qt rejects point sizes of zero or less, so these become 8.
  q.setPointSizeF(f.size > 0 ? f.size : 8);
  q.setBold(f.bold);
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  // Liberation Mono advances 0.6 em: at 8 points that is 4.8 points, and 88% of it is 4.224, which
  // gives 72 / 4.224, about 17 characters to the inch.
  if (const Face* face = faceOf(f.typeface); face != nullptr && face->stretch != 100) {
    q.setStretch(face->stretch);
  }
  // The same outlines at every resolution, so the preview, the images and the PDF agree.
  q.setHintingPreference(QFont::PreferNoHinting);
  q.setStyleStrategy(QFont::PreferOutline);
  return q;
}

}  // namespace brnx6
