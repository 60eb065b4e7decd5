/*
 * Checks the plain-text forms of a report's data. TextLine builds a line by chained calls, each
 * field closed by a bar; writeLine hands it over inside frame.run, and for the text destination
 * the frame stores it in Latin-1 with CR LF. controlDumpLine instead reads the detail controls of
 * a layout and joins their values with commas. Both quote a text that holds their own separator or
 * a quote, doubling the quotes inside.
 */
#include "reports/frame/text_line.h"

#include <gtest/gtest.h>

#include "frame_support.h"

namespace brnx6::testing {
namespace {

// The bar closes a field and does not merely separate two, so three empty columns and a blank text
// give four bars. Amounts fill their picture: in n-18.2, 1500 is 8 characters after 10 blanks, and
// -1234567.891 is rounded to two decimals.
TEST(TextLine, FieldsEndInBarsWithAmountsInTheirFullWidth) {
  const struct {
    const char* name;
    TextLine line;
    const char* expected;
  } cases[] = {
      {"text loses its trailing blanks, keeps its leading ones",
       TextLine().text("  1105 Caja   ").text("x"), "  1105 Caja|x|"},
      {"blank fields leave empty columns", TextLine().empty(3).text("   "), "||||"},
      {"amounts keep the blanks of n-18.2", TextLine().number(1500).number(-1234567.891).number(0),
       "          1,500.00|     -1,234,567.89|              0.00|"},
      {"a date in d6., no date an empty column",
       TextLine().date(dateFromYMD(2025, 3, 5)).date(0).text("fin"), "05.03.2025||fin|"},
      // A program splitting on "|" would shift every later column; a comma is no separator here.
      {"a text with the separator is quoted", TextLine().text("Caja|Bancos").text("a, b"),
       "\"Caja|Bancos\"|a, b|"},
      {"quotes are doubled inside quotes", TextLine().text("Pago \"urgente\"   ").number(1),
       "\"Pago \"\"urgente\"\"\"|              1.00|"},
      {"a line break is quoted", TextLine().text("dos\nrenglones").text("=SUMA(A1)"),
       "\"dos\nrenglones\"|=SUMA(A1)|"},
      {"a rate in its own picture", TextLine().number(0.966, "n-8.3"), "   0.966|"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line.str(), c.expected) << c.name;
}

TEST(TextLine, ArchivoFileHoldsTheLinesInLatin1ByteForByte) {
  TempFolder dir;
  FrameInstance rpt(dir);
  const std::string base = dir / "balance";
  rpt.choose("archivo", base);
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  Layout layout;
  frame.run(layout, [&](Report&) {
    frame.writeLine(TextLine()
                        .text("Comprobante")
                        .text("Docto")
                        .text("Fecha")
                        .text("Saldo Inicial")
                        .text("Débitos")
                        .text("Créditos"));
    frame.writeLine(TextLine()
                        .empty(2)
                        .date(dateFromYMD(2025, 12, 31))
                        .text("110505 Cañería y Depósitos Señor Muñoz   ")
                        .number(-1500.5)
                        .number(98765432.1));
  });
  EXPECT_EQ(frame.outcome().textFile, base + ".syt");
  // The literals are split after the escapes because a hex escape takes in the hex digits that
  // follow: "\xE9bitos" would read the b as part of the number. In Latin-1 the é is the single
  // byte E9, where UTF-8 would have two.
  EXPECT_EQ(readBytes(base + ".syt"),
            "Comprobante|Docto|Fecha|Saldo Inicial|D\xE9"
            "bitos|Cr\xE9"
            "ditos|\r\n"
            "||31.12.2025|110505 Ca\xF1"
            "er\xED"
            "a y Dep\xF3"
            "sitos Se\xF1"
            "or Mu\xF1"
            "oz|         -1,500.50|     98,765,432.10|\r\n");
}

TEST(TextLine, OtherDestinationsWriteNoTextFile) {
  TempFolder dir;
  FrameInstance rpt(dir);
  rpt.choose(kDestMetafile, dir / "paginas");
  ReportFrame frame(rpt.state, rpt.services, "RptSACp");
  ASSERT_TRUE(frame.start());
  EXPECT_FALSE(frame.toTextFile());
  Layout layout;
  // writeLine may be called whatever the destination and simply has no effect here, so a report
  // body need not ask toTextFile() first.
  frame.run(layout, [&](Report&) { frame.writeLine(TextLine().text("nada")); });
  EXPECT_FALSE(fs::exists(dir / "paginas.syt"));
  EXPECT_TRUE(frame.outcome().textFile.empty());
}

TEST(ControlDump, OneItemPerControlOfTheDetailBandsInDeclarationOrder) {
  struct {
    CString<61> NOMBRE = "Caja general";
    double SALDO = -1234.5;
    Date FECHA = dateFromYMD(2025, 1, 31);
    std::int32_t NIVEL = 3;
  } LOC;
  Layout layout;
  Band& header = layout.setHeader({0, 0, 8000, 500});
  header.var(LOC.NOMBRE, "s20", {0, 0}).numbered(90);  // the header is not dumped
  Band& first = layout.addDetail("Cuenta", 200);
  first.var(LOC.NOMBRE, "s20", {0, 0});
  // A control without a variable is dumped as its number, so the box gives 4 and the text "Total"
  // gives 7, not its wording.
  first.box({0, 0, 100, 100}).numbered(4);
  first.line({0, 0, 100, 0}).numbered(5);
  first.var(LOC.SALDO, "n(18.2)", {100, 0});
  first.text("Total", {300, 0}).numbered(7);
  Band& second = layout.addDetail("Fecha", 200);
  // Hiding a control does not take it out of the dump, which keeps the columns in place.
  second.var(LOC.FECHA, "d6.", {0, 0}).hide();
  second.var(LOC.NIVEL, "n3", {0, 0});
  // The pictures do not apply here: the date appears as its underlying number, and numbers are
  // zero-filled to 15 characters with two decimals, the sign included.
  EXPECT_EQ(controlDumpLine(layout), "Caja general,4,-00000001234.50,7,81849,000000000003.00,");

  // A text holding the dump's comma or a quote is quoted, so the items after it stay in place.
  LOC.NOMBRE = "Caja \"menor\", oficina";
  // The layout is unchanged but the new name appears, because controls refer to their variables
  // and read them at the time of the dump. LOC must therefore outlive the use of the layout.
  EXPECT_EQ(controlDumpLine(layout),
            "\"Caja \"\"menor\"\", oficina\",4,-00000001234.50,7,81849,000000000003.00,");
}

}  // namespace
}  // namespace brnx6::testing
