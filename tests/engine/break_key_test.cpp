// Break keys and their descriptions: which criteria take part, in which order, the widths of the
// codes and of the results, and where descriptions come from.
#include "engine/break_key.h"

#include <gtest/gtest.h>

#include "engine/library_state.h"

namespace brnx6 {
namespace {

// Checks two ways of computing a break key against each other: the procedure VerRefSAC and the
// class BreakKeyBuilder. A test queues criteria in QCL, puts codes into REF and calls build(),
// which runs both on the same codes and leaves the key in REF.RMPTO and its text in REF.DSC_RMPTO.
// Descriptions come from two in-memory queues filled here, QGDTS for shared codes and QGDTX for
// codes described per company, so no database is needed.
class BreakKey : public ::testing::Test {
 protected:
  void SetUp() override {
    s.GLO.CIAUSR = "01";
    shared("Ccosto", "01", "Administracion");
    shared("Ccosto", "02", "Ventas");
    shared("Area", "ADM", "Area administrativa");
    perCompany("Proyecto", "PR01", "01", "Planta nueva");
    perCompany("Proyecto", "PR01", "02", "Otra compania");
  }

  // The row buffer is cleared first, so nothing set for an earlier criterion is carried into this
  // one.
  void criterion(int cns, const char* clasifica, bool prompt = true, std::uint8_t indCia = 0) {
    s.QCL.clear();
    s.QCL->CNS = cns;
    s.QCL->CLASIFICA = clasifica;
    s.QCL->PROMPT = prompt ? "1" : "";
    s.QCL->IND_CIA = indCia;
    s.QCL.add();
  }
  void shared(const char* indice, const char* code, const char* text) {
    s.QGDTS.clear();
    s.QGDTS->INDICE = indice;
    s.QGDTS->CODIGO = code;
    s.QGDTS->DESCRIPCION = text;
    s.QGDTS.add();
  }
  void perCompany(const char* indice, const char* code, const char* company, const char* text) {
    s.QGDTX.clear();
    s.QGDTX->INDICE = indice;
    s.QGDTX->CODIGO = code;
    s.QGDTX->COMPANIA = company;
    s.QGDTX->DESCRIPCION = text;
    s.QGDTX.add();
  }
  // Both builders on the codes now in REF; they must agree.
  void build() {
    // Both builders write their results into REF, so the codes are saved here and put back before
    // the second one runs.
    const REFRow codes = s.REF;
    VerRefSAC(s);
    const REFRow byProcedure = s.REF;
    s.REF = codes;
    // A new builder for each call starts with no remembered codes, which matters where a test
    // changes the company between two builds.
    BreakKeyBuilder builder;
    builder.prepare(s);
    builder.build(s);
    builder.build(s);  // a second row with the same codes comes from the builder's memory
    EXPECT_EQ(s.REF.RMPTO, byProcedure.RMPTO);
    EXPECT_EQ(s.REF.DSC_RMPTO, byProcedure.DSC_RMPTO);
  }

  LibraryState s;
};

TEST_F(BreakKey, PartsFollowTheCriteriaOrderWithTheirDescriptions) {
  criterion(1, "Ccosto");
  criterion(2, "Area");
  s.REF.CCOSTO = "01";
  s.REF.AREA = "ADM";
  build();
  EXPECT_EQ(s.REF.RMPTO, "01,ADM");
  EXPECT_EQ(s.REF.DSC_RMPTO, "Ccosto: 01 Administracion, Area: ADM Area administrativa");
}

TEST_F(BreakKey, WithoutAnActiveReferenceCriterionBothAreEmpty) {
  // Three ways to drop out: priority 0, an empty PROMPT, and a classification that is no reference
  // dimension.
  criterion(0, "Ccosto");
  criterion(2, "Area", false);
  criterion(3, "Tercero");  // not a reference dimension, whatever its mark
  s.REF.CCOSTO = "01";
  s.REF.AREA = "ADM";
  build();
  EXPECT_EQ(s.REF.RMPTO, "");
  EXPECT_EQ(s.REF.DSC_RMPTO, "");
}

TEST_F(BreakKey, AnEmptyCodeLeavesItsPartOutAndAnUndescribedCodeKeepsItsLabel) {
  criterion(1, "Ccosto");
  criterion(2, "Area");
  // Ccosto has no code here, so its part goes together with its comma. VEN and BOG have no
  // description in SetUp, so label and code stand alone.
  criterion(3, "Sucursal");
  s.REF.AREA = "VEN";
  s.REF.SUCURSAL = "BOG";
  build();
  EXPECT_EQ(s.REF.RMPTO, "VEN,BOG");
  EXPECT_EQ(s.REF.DSC_RMPTO, "Area: VEN, Sucursal: BOG");
}

TEST_F(BreakKey, ARepeatedDimensionContributesTwice) {
  criterion(1, "Ccosto");
  criterion(2, "Ccosto");
  s.REF.CCOSTO = "02";
  build();
  EXPECT_EQ(s.REF.RMPTO, "02,02");
  EXPECT_EQ(s.REF.DSC_RMPTO, "Ccosto: 02 Ventas, Ccosto: 02 Ventas");
}

TEST_F(BreakKey, PerCompanyCodesAreDescribedForTheSignedOnCompany) {
  criterion(1, "Proyecto", true, 1);
  s.REF.PROYECTO = "PR01";
  build();
  EXPECT_EQ(s.REF.DSC_RMPTO, "Proyecto: PR01 Planta nueva");
  // PR01 is described for companies 01 and 02 but not for 03, so the text disappears while the
  // code stays.
  s.GLO.CIAUSR = "03";
  build();
  EXPECT_EQ(s.REF.DSC_RMPTO, "Proyecto: PR01");
}

TEST_F(BreakKey, CodesAreCutToTheWorkRecordAndResultsToTheirWidths) {
  criterion(1, "Proyecto");
  s.REF.PROYECTO = "PROYECTO6";
  EXPECT_EQ(s.REF.PROYECTO, "PROY") << "a project code keeps 4 characters";

  for (int i = 2; i <= 9; ++i) criterion(i, "Ubicacion");
  // Ñ takes two bytes in UTF-8, so the lengths below hold only if the cut counts characters and
  // not bytes.
  s.REF.UBICACION = "ÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑÑ";
  build();
  EXPECT_EQ(utf8Length(s.REF.RMPTO), 120u);
  EXPECT_EQ(utf8Length(s.REF.DSC_RMPTO), 160u);
  EXPECT_TRUE(s.REF.RMPTO.str().starts_with("PROY,ÑÑÑÑ"));
}

TEST_F(BreakKey, TheCriteriaQueueKeepsItsRowsAndOrder) {
  criterion(2, "Area");
  criterion(1, "Ccosto");
  s.REF.CCOSTO = "01";
  s.REF.AREA = "ADM";
  build();
  EXPECT_EQ(s.REF.RMPTO, "ADM,01") << "the queue's own order, not its priorities";
  ASSERT_EQ(s.QCL.records(), 2u);
  s.QCL.get(1);
  EXPECT_EQ(s.QCL->CLASIFICA, "Area");
}

}  // namespace
}  // namespace brnx6
