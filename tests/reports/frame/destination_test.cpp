/*
 * Checks how a report's destination is chosen: the copying of a choice into the host settings and
 * back, the words accepted from a command line, and the Qt dialog with its chooser. The first
 * tests use plain structs and a headless chooser that records what it was offered and returns the
 * answer the test gave it. The dialog tests find widgets by object name. Those that go through the
 * Qt chooser queue a zero timer first, because the choice waits on a modal dialog and only an
 * event handled inside it can press a button.
 */
#include "shell/destination.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "runtime/qtui/destination_dialog.h"
#include "runtime/qtui/dialog_units.h"
#include "runtime/report/fonts.h"

namespace brnx6 {
namespace {

TEST(Destination, ChoiceBecomesTheHostSettingsAndGivingUpKeepsThem) {
  Zul ZUL;
  SharedFlags flags;
  ZUL.DESTINO = "Archivo";
  ZUL.TMPFILE = "/datos/anterior";
  ZUL.NCOPIAS = 2;
  HeadlessDestinationChooser chooser;
  // The chooser has no answer yet, which stands for a user giving up: the request flag becomes 2
  // and the host settings stay as they were.
  EXPECT_FALSE(O_GETDEV(ZUL, flags, chooser).has_value());
  EXPECT_EQ(flags.request, 2);
  EXPECT_EQ(ZUL.DESTINO, "Archivo");
  ASSERT_EQ(chooser.offered.size(), 1u);
  EXPECT_EQ(chooser.offered[0].destination, "Archivo");
  EXPECT_EQ(chooser.offered[0].file, "/datos/anterior");
  EXPECT_EQ(chooser.offered[0].copies, 2);

  // Destination, file and copies differ from the values set above, so one left uncopied would
  // show.
  DestinationSettings s;
  s.destination = "MetaFile";
  s.file = "/datos/paginas";
  s.copies = 4;
  s.chosenFont = true;
  s.typeface = "Arial";
  s.fontSize = 9;
  s.fontStyle = kFontBold | kFontItalic;
  s.fontColour = 0x336699;
  s.landscape = true;
  s.pdf = "/datos/copia.pdf";
  chooser.answer = s;
  // Set back to 2 so that the 0 expected below can only come from this call.
  flags.request = 2;
  ASSERT_EQ(O_GETDEV(ZUL, flags, chooser), s);
  EXPECT_EQ(flags.request, 0);
  EXPECT_EQ(ZUL.DESTINO, "MetaFile");
  EXPECT_EQ(ZUL.TMPFILE, "/datos/paginas");
  EXPECT_EQ(ZUL.NCOPIAS, 4);
  EXPECT_EQ(ZUL.SLCFONT, 1);
  EXPECT_EQ(ZUL.TYPEFACE, "Arial");
  EXPECT_EQ(ZUL.FONTSIZE, 9);
  EXPECT_EQ(ZUL.FONTSTYLE, kFontBold | kFontItalic);
  EXPECT_EQ(ZUL.FONTCOLOR, 0x336699);
  EXPECT_EQ(ZUL.LANDSCAPE, 1);
  // The next dialog opens on this choice; the PDF copy is not a host setting.
  DestinationSettings again = destinationOf(ZUL);
  // Restored by hand because the host settings cannot carry it; without this the comparison of the
  // whole struct would fail.
  again.pdf = s.pdf;
  EXPECT_EQ(again, s);
}

// Words match in either case and come back in the spelling of the settings, so "metafile" gives
// "MetaFile". "disco" and "archivo" are refused without a file name, and a name of blanks counts
// as none.
TEST(Destination, CommandLineWords) {
  const struct {
    const char* dest;
    const char* tmpfile;
    const char* destination;  // empty: refused
  } cases[] = {
      {"", "", "Pantalla"},
      {"pantalla", "", "Pantalla"},
      {"IMPRESORA", "", "Impresora"},
      {"disco", "/tmp/tb", "Disco"},
      {"Archivo", "/tmp/tb", "Archivo"},
      {"metafile", "/tmp/tb", "MetaFile"},
      {"email", "/tmp/tb", "Email"},
      {"disco", "", ""},
      {"archivo", "  ", ""},
      {"papel", "/tmp/tb", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.dest) + " " + c.tmpfile);
    // Fresh for each case, so a refusal without a message cannot pass on the text of an earlier
    // one.
    std::string error;
    const auto s = destinationFromArguments(c.dest, c.tmpfile, "/tmp/tb.pdf", error);
    if (*c.destination == '\0') {
      EXPECT_FALSE(s.has_value());
      EXPECT_FALSE(error.empty());
      continue;
    }
    ASSERT_TRUE(s.has_value()) << error;
    EXPECT_EQ(s->destination, c.destination);
    EXPECT_EQ(s->pdf, "/tmp/tb.pdf");
    EXPECT_EQ(s->copies, 1);
  }
}

// Reports a missing widget by its name. EXPECT is used because ASSERT works only in functions that
// return void.
template <class W>
W* child(QWidget& w, const char* name) {
  W* c = w.findChild<W*>(QString::fromLatin1(name));
  EXPECT_NE(c, nullptr) << name;
  return c;
}

TEST(DestinationDialog, FileDestinationsWaitForAFileName) {
  ensureGuiApplication();
  DestinationSettings current;
  current.destination = "Impresora";
  current.copies = 2;
  DestinationDialog dialog(current);
  EXPECT_EQ(child<QRadioButton>(dialog, "impresora")->font(), windowFont())
      << "the dialog is drawn in the windows' font";
  EXPECT_TRUE(child<QRadioButton>(dialog, "impresora")->isChecked());
  EXPECT_EQ(child<QSpinBox>(dialog, "copies")->value(), 2);
  auto* accept = child<QPushButton>(dialog, "accept");
  EXPECT_TRUE(accept->isEnabled());
  EXPECT_FALSE(child<QLineEdit>(dialog, "file")->isEnabled());

  // Switching from the printer to a file destination with no name yet disables "accept" and leaves
  // the dialog without a choice.
  child<QRadioButton>(dialog, "archivo")->click();
  EXPECT_FALSE(accept->isEnabled());
  EXPECT_FALSE(dialog.choice().has_value());
  // The surrounding blanks are there to be trimmed: the choice below holds "/datos/balance".
  child<QLineEdit>(dialog, "file")->setText("  /datos/balance ");
  EXPECT_TRUE(accept->isEnabled());
  child<QCheckBox>(dialog, "landscape")->setChecked(true);
  // Sets the font directly, without opening the font dialog. The colour is a separate argument
  // because a QFont carries none.
  dialog.setChosenFont(QFont("Courier New", 10, QFont::Bold), 0x112233);

  const auto choice = dialog.choice();
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->destination, "Archivo");
  EXPECT_EQ(choice->file, "/datos/balance");
  EXPECT_EQ(choice->copies, 2);
  EXPECT_TRUE(choice->landscape);
  EXPECT_TRUE(choice->chosenFont);
  EXPECT_EQ(choice->typeface, "Courier New");
  EXPECT_EQ(choice->fontSize, 10);
  EXPECT_EQ(choice->fontStyle, kFontBold);
  EXPECT_EQ(choice->fontColour, 0x112233u);
}

TEST(DestinationDialog, ChooserAnswersNothingWhenCancelled) {
  ensureGuiApplication();
  QtDestinationChooser chooser;
  for (const char* button : {"cancel", "accept"}) {
    // Queued before the dialog exists and run once its event loop starts. click() does nothing on
    // a disabled button, so the settings offered below must already be acceptable or the "accept"
    // round would not end.
    QTimer::singleShot(0, [button] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* d = dynamic_cast<DestinationDialog*>(w); d != nullptr && d->isVisible()) {
          child<QPushButton>(*d, button)->click();
        }
      }
    });
    DestinationSettings current;
    current.destination = "Email";
    current.file = "/datos/correo";
    const auto chosen = chooser.choose(current);
    EXPECT_EQ(chosen.has_value(), std::string(button) == "accept") << button;
    if (chosen) EXPECT_EQ(chosen->destination, "Email");
  }
}

// Enter in the file name accepts the dialog through "Aceptar", never through "..." or "Fuente...",
// which open dialogs of their own; Enter on the focused "Cancelar" cancels.
TEST(DestinationDialog, EnterPressesAceptarOrTheFocusedButton) {
  ensureGuiApplication();
  QtDestinationChooser chooser;
  for (const char* focused : {"file", "cancel"}) {
    SCOPED_TRACE(focused);
    std::string alsoOpened;
    QTimer::singleShot(0, [&] {
      auto* d = dynamic_cast<DestinationDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      QWidget* w = child<QWidget>(*d, focused);
      w->setFocus();
      // A window Enter opened over the dialog is noted and closed.
      QTimer::singleShot(0, [&, d] {
        // If Enter opened another modal dialog, sendEvent below is still waiting on it and this
        // runs inside that dialog's loop; closing it lets the test go on. Otherwise the active
        // widget is `d` itself, or null once it has closed.
        QWidget* over = QApplication::activeModalWidget();
        if (over == nullptr || over == d) return;
        alsoOpened = over->windowTitle().toStdString();
        over->close();
      });
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QApplication::sendEvent(w, &enter);
      // Ends the dialog when Enter had no effect, so the test fails on its expectations instead of
      // waiting forever.
      if (d->isVisible()) d->reject();
    });
    DestinationSettings current;
    current.destination = "Archivo";
    // A name is already filled in, so "Aceptar" is enabled when Enter arrives.
    current.file = "/datos/balance";
    const auto chosen = chooser.choose(current);
    EXPECT_EQ(alsoOpened, "");
    EXPECT_EQ(chosen.has_value(), std::string(focused) == "file");
  }
}

}  // namespace
}  // namespace brnx6
