// The library state: widths of the values that travel through it, the orders the builds sort by,
// what the start of a build and the parameter window empty, and instances that share nothing.
#include "engine/library_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brnx6 {
namespace {

// Calls f(queue, name) for every queue of the state.
template <class F>
void forEachQueue(LibraryState& s, F f) {
  f(s.QCL, "QCL");
  f(s.QSAC, "QSAC");
  f(s.QSAC2, "QSAC2");
  f(s.QSACI, "QSACI");
  f(s.QMCH, "QMCH");
  f(s.QPGMD, "QPGMD");
  f(s.QREF, "QREF");
  f(s.QPRO, "QPRO");
  f(s.QPRO2, "QPRO2");
  f(s.QCBT, "QCBT");
  f(s.QDOC, "QDOC");
  f(s.QCUE, "QCUE");
  f(s.QCUERET, "QCUERET");
  f(s.QCUZ, "QCUZ");
  f(s.QCUI, "QCUI");
  f(s.QGDTS, "QGDTS");
  f(s.QGDTX, "QGDTX");
  f(s.QGDTR, "QGDTR");
}

// A state in which every queue holds one row, the orders and the period are set, and so are the
// values a build must not touch.
void fillEverything(LibraryState& s) {
  forEachQueue(s, [](auto& q, const char*) {
    q.clear();
    q.add();
  });
  s.movementOrder = "QMCH:CUENTA,QMCH:FECHACTABLE";
  s.balanceOrder = "QSAC:CUENTA,QSAC:IDTERCERO";
  s.GLO.ANO_I = "2024";
  s.GLO.MES_I = "01";
  s.GLO.ANO_F = "2024";
  s.GLO.MES_F = "12";
  s.GLO.TP_GENERA = "Balance de Prueba";
  s.GLO.TIP_INF = "2";
  s.GLO.CIAUSR = "01";
  s.REF.RMPTO = "01,ADM";
}

// A text of 300 characters in which every second one takes two bytes, so that each width below
// falls next to a multi-byte character.
std::string longText() {
  std::string s;
  for (int i = 0; i < 150; ++i) s += "ñA";
  return s;
}

struct WidthCase {
  const char* name;
  std::size_t width;  // in characters
  std::function<std::string(LibraryState&, const std::string&)> storeAndRead;
};

// Through the queue where the value lives in one, so the stored row is what is measured.
const WidthCase kWidths[] = {
    {"QREF_DSC_RMPTO", 160,
     [](LibraryState& s, const std::string& v) {
       s.QREF.clear();
       s.QREF->DSC_RMPTO = v;
       s.QREF.add();
       s.QREF.clear();
       s.QREF.get(1);
       return s.QREF->DSC_RMPTO.str();
     }},
    {"QREF_RMPTO", 120,
     [](LibraryState& s, const std::string& v) {
       s.QREF.clear();
       s.QREF->RMPTO = v;
       s.QREF.add();
       s.QREF.clear();
       s.QREF.get(1);
       return s.QREF->RMPTO.str();
     }},
    {"QMCH_DETALLE", 60,
     [](LibraryState& s, const std::string& v) {
       s.QMCH->DETALLE = v;
       s.QMCH.add();
       s.QMCH.clear();
       s.QMCH.get(1);
       return s.QMCH->DETALLE.str();
     }},
    {"QPRO_RAZONSOCIAL_fixed_text", 100,
     [](LibraryState& s, const std::string& v) {
       s.QPRO->RAZONSOCIAL = v;
       s.QPRO.add();
       s.QPRO.clear();
       s.QPRO.get(1);
       return s.QPRO->RAZONSOCIAL.str();
     }},
    {"PSAC_RMPTO_wider_than_the_sets", 255,
     [](LibraryState&, const std::string& v) {
       PSACRow psac;
       psac.RMPTO = v;
       return psac.RMPTO.str();
     }},
    {"REF_PROYECTO", 4,
     [](LibraryState& s, const std::string& v) {
       s.REF.PROYECTO = v;
       return s.REF.PROYECTO.str();
     }},
    {"REF_GRUPO", 12,
     [](LibraryState& s, const std::string& v) {
       s.REF.GRUPO = v;
       return s.REF.GRUPO.str();
     }},
    {"REF_UBICACION", 16,
     [](LibraryState& s, const std::string& v) {
       s.REF.UBICACION = v;
       return s.REF.UBICACION.str();
     }},
    {"REF_CCOSTO", 20,
     [](LibraryState& s, const std::string& v) {
       s.REF.CCOSTO = v;
       return s.REF.CCOSTO.str();
     }},
    {"GLO_TP_GENERA", 60,
     [](LibraryState& s, const std::string& v) {
       s.GLO.TP_GENERA = v;
       return s.GLO.TP_GENERA.str();
     }},
    {"GLO_DCS_PPTO", 80,
     [](LibraryState& s, const std::string& v) {
       s.GLO.DCS_PPTO = v;
       return s.GLO.DCS_PPTO.str();
     }},
};

TEST(LibraryState, ValuesAreCutToTheirWidthInCharacters) {
  const std::string text = longText();
  for (const auto& c : kWidths) {
    LibraryState s;
    const std::string stored = c.storeAndRead(s, text);
    EXPECT_EQ(stored, std::string(utf8Prefix(text, c.width))) << c.name;
    EXPECT_EQ(utf8Length(stored), c.width) << c.name;
  }
}

TEST(LibraryState, ConcatenationOperatorOfTheSqlEnginesFits) {
  LibraryState s;
  s.GLO.DRIVERPEGAR = "||";
  EXPECT_EQ(s.GLO.DRIVERPEGAR, "||");
}

// The final orders of the builds and of the movement orders they extend, written as the builds
// write them; a misspelt field or an array among them would not sort.
TEST(LibraryState, EverySetSortsByTheOrdersOfTheBuilds) {
  LibraryState s;
  const char* movementOrders[] = {
      "QMCH:RMPTO,",
      "QMCH:RMPTO,QMCH:CUENTA,QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
      "QMCH:RMPTO,QMCH:CUENTA,QMCH:IDTERCERO,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
      "QMCH:RMPTO,QMCH:CUENTA,QMCH:FECHACTABLE,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
      "QMCH:RMPTO,QMCH:COMPROBANTE,QMCH:DOCUMENTO,QMCH:FECHACTABLE,QMCH:CUENTA",
      "QMCH:RMPTO,QMCH:IDTERCERO,QMCH:FECHACTABLE,QMCH:CUENTA,QMCH:COMPROBANTE,QMCH:DOCUMENTO",
  };
  for (int i = 0; i < 3; ++i) {
    s.QMCH.clear();
    s.QMCH->RMPTO = "01";
    s.QMCH->CUENTA = "1105";
    s.QMCH->FECHACTABLE = dateFromYMD(2024, 3, 3 - i);
    s.QMCH.add();
  }
  for (const char* order : movementOrders) {
    EXPECT_NO_THROW(s.QMCH.sort(order)) << order;
  }
  ASSERT_TRUE(s.QMCH.get(1));
  EXPECT_EQ(s.QMCH->FECHACTABLE, dateFromYMD(2024, 3, 1)) << "dates sort as days, not as text";

  s.QSAC.add();
  EXPECT_NO_THROW(s.QSAC.sort("QSAC:RMPTO,QSAC:IDTERCERO,QSAC:CUENTA,QSAC:ANO,QSAC:MES"));
  EXPECT_NO_THROW(s.QSAC.sort("QSAC:RMPTO,QSAC:CUENTA,QSAC:IDTERCERO,QSAC:ANO,QSAC:MES"));
  EXPECT_NO_THROW(s.QCBT.sort("COMPROBANTE"));
  EXPECT_NO_THROW(s.QCUE.sort("CUENTA"));
  EXPECT_NO_THROW(s.QDOC.sort("COMPROBANTE,DOCUMENTO"));
  EXPECT_NO_THROW(s.QPRO.sort("IDTERCERO,RAZONSOCIAL"));
  EXPECT_NO_THROW(s.QPRO2.sort("IDTERCERO,RAZONSOCIAL"));
  EXPECT_NO_THROW(s.QPGMD.sort("RMPTO,CUENTA,ANO,MES"));
  EXPECT_NO_THROW(s.QCL.sort("CNS"));
}

TEST(LibraryState, StartOfBuildEmptiesTheWorkingSetsAndKeepsCriteriaAndCaches) {
  LibraryState s;
  fillEverything(s);
  s.resetWorkingSets();

  // The roll-up set is the roll-up's own business, freed around it.
  const std::set<std::string> kept = {"QCL", "QCUE", "QCUZ", "QCUI", "QGDTS", "QGDTX", "QGDTR"};
  forEachQueue(s, [&](auto& q, const char* name) {
    if (std::string(name) == "QSAC2") return;
    EXPECT_EQ(q.records(), kept.count(name) ? 1u : 0u) << name;
  });
  EXPECT_TRUE(s.movementOrder.empty());
  EXPECT_TRUE(s.balanceOrder.empty());
  EXPECT_TRUE(s.GLO.ANO_I.empty());
  EXPECT_TRUE(s.GLO.MES_I.empty());
  EXPECT_TRUE(s.GLO.ANO_F.empty());
  EXPECT_TRUE(s.GLO.MES_F.empty());
  EXPECT_EQ(s.GLO.TP_GENERA, "Balance de Prueba");
  EXPECT_EQ(s.GLO.TIP_INF, "2");
  EXPECT_EQ(s.GLO.CIAUSR, "01");
}

TEST(LibraryState, ParameterWindowEmptiesEveryQueue) {
  LibraryState s;
  fillEverything(s);
  s.resetAllQueues();
  forEachQueue(s, [](auto& q, const char* name) { EXPECT_EQ(q.records(), 0u) << name; });
  EXPECT_TRUE(s.movementOrder.empty());
  EXPECT_TRUE(s.GLO.ANO_I.empty());
  EXPECT_EQ(s.GLO.CIAUSR, "01") << "the host's values are not the window's to clear";
}

TEST(LibraryState, TwoInstancesNeverShareARow) {
  LibraryState a, b;
  fillEverything(a);
  forEachQueue(b, [](auto& q, const char* name) { EXPECT_EQ(q.records(), 0u) << name; });
  EXPECT_TRUE(b.REF.RMPTO.empty());

  b.QSAC.clear();
  b.QSAC->CUENTA = "2205";
  b.QSAC.add();
  a.resetAllQueues();
  ASSERT_EQ(b.QSAC.records(), 1u);
  ASSERT_TRUE(b.QSAC.get(1));
  EXPECT_EQ(b.QSAC->CUENTA, "2205");
}

// Two batch builds at the same time, each in its own instance, each finding only its own rows.
TEST(LibraryState, InstancesBuildSideBySideOnTwoThreads) {
  constexpr int kRows = 20000;
  auto build = [](LibraryState& s, std::string prefix, bool& ok) {
    for (int i = 0; i < kRows; ++i) {
      s.QMCH.clear();
      s.QMCH->CUENTA = prefix + std::to_string(i % 500);
      s.QMCH->IDTERCERO = std::to_string(i);
      s.QMCH->RMPTO = prefix;
      s.QMCH->VALOR = i;
      s.QMCH.add();
    }
    ok = s.QMCH.records() == kRows;
    for (int i = 0; i < kRows && ok; i += 97) {
      s.QMCH.clear();
      s.QMCH->CUENTA = prefix + std::to_string(i % 500);
      s.QMCH->IDTERCERO = std::to_string(i);
      s.QMCH->RMPTO = prefix;
      ok = s.QMCH.find<&QMCHRow::CUENTA, &QMCHRow::IDTERCERO, &QMCHRow::RMPTO>() &&
           s.QMCH->VALOR == i;
    }
  };
  LibraryState a, b;
  bool okA = false, okB = false;
  std::thread ta(build, std::ref(a), "11", std::ref(okA));
  std::thread tb(build, std::ref(b), "22", std::ref(okB));
  ta.join();
  tb.join();
  EXPECT_TRUE(okA);
  EXPECT_TRUE(okB);
}

}  // namespace
}  // namespace brnx6
