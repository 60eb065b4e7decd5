// The row layouts of the working sets, caches and work records: every member listed once in
// fields(), and every field stored and read back whole.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "engine/working_sets.h"

namespace brnx6 {
namespace {

// The number of members of an aggregate row: the most initialisers a braced list of it accepts.
struct AnyMember {
  // Converts to whatever type the member being initialised has, so one placeholder serves members
  // of different types.
  template <class T>
  operator T() const;  // declared only: used in unevaluated checks
};
// The index is ignored: the alias only lets a pack of n indices expand into n placeholders.
template <std::size_t>
using Any = AnyMember;

// With I = 0, 1, 2 this asks whether Row{Any<0>{}, Any<1>{}, Any<2>{}} is well formed. The
// expression depends on the template parameter Row, so one initialiser too many yields false
// instead of a compile error.
template <class Row, std::size_t... I>
constexpr bool acceptsInitialisers(std::index_sequence<I...>) {
  return requires {
    Row{Any<I>{}...};
  };
}

// Tries one more initialiser at each step and stops at the first count refused. An aggregate may
// take fewer initialisers than it has members, so a row of three members accepts 1, 2 and 3,
// refuses 4, and the recursion returns 3.
template <class Row, std::size_t N = 0>
constexpr std::size_t memberCount() {
  if constexpr (acceptsInitialisers<Row>(std::make_index_sequence<N + 1>{}))
    return memberCount<Row, N + 1>();
  else
    return N;
}

// Sets each member to a value no other member gets and that no cleared row has: texts at their
// full width in characters, with multi-byte letters, numbers that need several bytes.
class Distinct {
 public:
  // Starts with the counter in decimal and pads with letters up to M. With the counter at 1 and M
  // = 5 the text is "1é7Üz": five characters in seven bytes. The loop has to count characters,
  // because s.size() counts bytes and would end the padding too early.
  template <std::size_t M>
  void operator()(BoundedText<M>& t) {
    static constexpr const char* kLetters[] = {"ñ", "A", "é", "7", "Ü", "z"};
    std::string s(utf8Prefix(std::to_string(++n_), M));
    for (std::size_t k = utf8Length(s); k < M; ++k) s += kLetters[(n_ + k) % 6];
    t = s;
  }
  // A quarter has an exact binary form, so the value can be compared with == after the round trip;
  // a count of 3 gives -3000.75.
  void operator()(double& v) { v = -1000.25 * ++n_; }
  // The remainder keeps the value between 200 and 249, which fits the byte and is never zero; a
  // count of 7 gives 207.
  void operator()(std::uint8_t& v) { v = static_cast<std::uint8_t>(200 + ++n_ % 50); }
  void operator()(std::int16_t& v) { v = static_cast<std::int16_t>(-300 - ++n_); }
  // The product fits 32 bits up to a count of 2147, so one Distinct must not number more members
  // than that.
  void operator()(std::int32_t& v) { v = -1000003 * ++n_; }
  // A braced list is evaluated left to right, so the date advances the counter before the time
  // reads it. The remainder keeps the day between 1 and 28: a count of 30 gives 3 March and
  // 3720031.
  void operator()(DateTime& v) { v = {dateFromYMD(2025, 3, 1 + ++n_ % 28), 3720001 + n_}; }
  void operator()(Dim12& a) {
    // The elements are indexed from 1 to kSize, and each takes its own count, so two swapped
    // elements would show up as a difference.
    for (std::size_t i = 1; i <= Dim12::kSize; ++i) a[i] = ++n_ + 0.5;
  }
  // The fold visits the members in argument order and picks the overload by each member's type.
  // They are passed by non-const reference, so a member whose type has no overload stops the build
  // instead of being converted.
  template <class... T>
  void all(T&... members) {
    ((*this)(members), ...);
  }

 private:
  // Shared by all the overloads, so members of different types draw from a single sequence.
  int n_ = 0;
};

// The fill overloads must name every member of their row. One left out keeps its clean value, and
// the queue test then stops at that field. The order of the names only decides which count each
// member gets.
void fill(QSACRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.SACCNS, r.ANO, r.MES, r.UBICACION, r.CUENTA, r.IDTERCERO, r.CCOSTO, r.AREA,
        r.DPTO, r.GRUPO, r.SUBGRUPO, r.PRODUCTO, r.SECCION, r.SUCURSAL, r.PROYECTO, r.SALDOINICIAL,
        r.DEBITOS, r.CREDITOS, r.AJUSTEDEBITO, r.AJUSTECREDIT, r.NIVEL, r.DIVISION, r.SUBDIVISION,
        r.CONVENIO, r.CPTCONVENIO, r.CNSEMPZ, r.LIBRO, r.CDGCIA, r.RAZONSOCIAL, r.NOMCUENTA,
        r.TIPO_CUE, r.RMPTO, r.ESTADO, r.VR_SALDO, r.VR_SALDO2, r.VR_DEBITO, r.VR_CREDITO,
        r.VR_DEBITO2, r.VR_CREDITO2);
}

void fill(QSAC2Row& r, Distinct& d) {
  d.all(r.COMPANIA, r.SACCNS, r.ANO, r.MES, r.UBICACION, r.CUENTA, r.IDTERCERO, r.CCOSTO, r.AREA,
        r.DPTO, r.GRUPO, r.SUBGRUPO, r.PRODUCTO, r.SECCION, r.SUCURSAL, r.PROYECTO, r.SALDOINICIAL,
        r.DEBITOS, r.CREDITOS, r.AJUSTEDEBITO, r.AJUSTECREDIT, r.NIVEL, r.DIVISION, r.SUBDIVISION,
        r.CONVENIO, r.CPTCONVENIO, r.CNSEMPZ, r.LIBRO, r.CDGCIA, r.RAZONSOCIAL, r.NOMCUENTA,
        r.TIPO_CUE, r.RMPTO, r.ESTADO);
}

void fill(QSACIRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.SACCNS, r.ANO, r.MES, r.UBICACION, r.CUENTA, r.IDTERCERO, r.CCOSTO, r.AREA,
        r.DPTO, r.GRUPO, r.SUBGRUPO, r.PRODUCTO, r.SECCION, r.SUCURSAL, r.PROYECTO, r.SALDOINICIAL,
        r.DEBITOS, r.CREDITOS, r.AJUSTEDEBITO, r.AJUSTECREDIT, r.NIVEL, r.DIVISION, r.SUBDIVISION,
        r.CONVENIO, r.CPTCONVENIO, r.CNSEMPZ, r.LIBRO, r.CDGCIA, r.RAZONSOCIAL, r.NOMCUENTA,
        r.TIPO_CUE, r.RMPTO, r.ESTADO, r.INDICE, r.COD_INDICE);
}

void fill(QMCHRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.ANO, r.MES, r.UBICACION, r.MCPCNS, r.COMPROBANTE, r.DOCUMENTO, r.NROASIENTO,
        r.FECHACTABLE, r.CUENTA, r.IDTERCERO, r.DETALLE, r.VALOR, r.CANTIDAD, r.TIPO, r.MONEDA,
        r.TASA, r.VALOROTRO, r.VALORBASE, r.PORCENTAJE, r.CPTORETEN, r.REFERENCIA2, r.REFERENCIA1,
        r.CCOSTO, r.AREA, r.DPTO, r.GRUPO, r.SUBGRUPO, r.PRODUCTO, r.SECCION, r.SUCURSAL, r.BANCO_G,
        r.SUCURSAL_G, r.CTA_BCO_G, r.N_CHEQUE, r.USUARIO, r.FECHA_MDF, r.PROGRAMA, r.AUXILIAR,
        r.TABLA, r.CNSTABLA, r.PROYECTO, r.NIVEL, r.IDSEDE, r.CNSPUC, r.DIA, r.DIVISION,
        r.SUBDIVISION, r.N_CUOTA, r.IDMANUAL, r.MNJ_CONVENIO, r.CONVENIO, r.CPTCONVENIO,
        r.LOTE_SUMINISTRO, r.FCH_PRG, r.REMISION, r.N_PRESTAMO, r.CNSEMPZ, r.INDCPTORET, r.ANO_CAUS,
        r.MES_CAUS, r.DOCUMENTOEQ, r.LIBRO, r.IMPUTACION, r.RAZONSOCIAL, r.NOMCUENTA, r.RMPTO,
        r.INDICE, r.COD_INDICE, r.NOMCONCEPTO);
}

void fill(QPGMDRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.PRESUPUESTO, r.CNSPGMR, r.ANO, r.MES, r.CNSPGMD, r.VALOR, r.IDTERCERO, r.AREA,
        r.DPTO, r.CCOSTO, r.PROYECTO, r.SECCION, r.SUCURSAL, r.UBICACION, r.GRUPO, r.SUBGRUPO,
        r.PRODUCTO, r.USUARIO, r.GRUPOUS, r.RUBRO, r.PYG, r.CNSPGMT, r.CNSPGMP, r.CUENTA,
        r.DIVISION, r.SUBDIVISION, r.NIVEL, r.NOMCUENTA, r.TIPO_CUE, r.RMPTO, r.ESTADO, r.VR_RUBRO,
        r.VR_RUBRO2);
}

void fill(QREFRow& r, Distinct& d) {
  d.all(r.ANO, r.MES, r.RMPTO, r.DSC_RMPTO, r.SALDOINICIAL, r.DEBITOS, r.CREDITOS, r.ESTADO,
        r.TABLA);
}

void fill(QPRORow& r, Distinct& d) {
  d.all(r.IDTERCERO, r.RAZONSOCIAL, r.VALOR, r.BANCO, r.DSC_BCO, r.CTA_BCO, r.ESTADO, r.NUMERO,
        r.RMPTO, r.SALDOINICIAL, r.DEBITOS, r.CREDITOS, r.ANO, r.MES, r.CUENTA, r.NOMCUENTA,
        r.VALORBASE);
}

void fill(QCUERow& r, Distinct& d) {
  d.all(r.COMPANIA, r.CUENTA, r.NOMCUENTA, r.TIPO, r.NEMONICO, r.INDINVENTARIOS, r.INDREFEREN,
        r.INDDOCTOREF, r.INDRETENCION, r.CPTORETEN, r.AJUSTE, r.CIERRE, r.CUENTAFISCAL,
        r.NATURALEZA, r.PYG, r.TP_IMPT, r.INDCPTORET, r.IND_APLICA, r.TIP_CTA, r.LIBRO, r.IDTERCERO,
        r.RAZONSOCIAL, r.ESTADO, r.RMPTO, r.SALDOINICIAL, r.DEBITOS, r.CREDITOS, r.VALORBASE);
}

void fill(QCBTRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.COMPROBANTE, r.DESCRIPCION, r.OBLIGATORIO, r.CONTABILIZA, r.INDPREFIJO,
        r.PREFIJO, r.LONGCNS, r.ULTCNS, r.PERIODOCTBLE, r.CNS_FACES, r.SALDOINICIAL, r.DEBITOS,
        r.CREDITOS, r.RMPTO, r.ESTADO);
}

void fill(QDOCRow& r, Distinct& d) {
  d.all(r.COMPROBANTE, r.DOCUMENTO, r.RMPTO, r.ESTADO, r.SALDOINICIAL, r.DEBITOS, r.CREDITOS);
}

void fill(QCUZRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.CUENTA, r.CUENTAAFECTA, r.LIBRO, r.TIPO_CUE);
}

void fill(QCUIRow& r, Distinct& d) {
  d.all(r.COMPANIA, r.CUENTA, r.INDICE, r.PRIORIDAD, r.IND_REEMPLAZA, r.CAMPO_REEMPLAZA, r.LIBRO);
}

void fill(QGDTSRow& r, Distinct& d) {
  d.all(r.INDICE, r.CODIGO, r.COMPANIA, r.DESCRIPCION, r.SUBCUENTA, r.LOGO, r.NIT, r.RAZON_SOCIAL,
        r.MENSAGE, r.PATH, r.PATHDLL, r.PATHHIS, r.PATHAYUDA, r.CIAUSR, r.MOTOR, r.SERVIDOR,
        r.BASEDATOS, r.DRIVERPEGAR, r.FCH_VINI, r.FCH_VFIN, r.ESTADO, r.CODIGO_EQV, r.COD_CONTABLE,
        r.GRUPO_CONTABLE, r.SUBGRUPO_CONTABLE, r.FACTOR, r.IND_CIUDAD);
}

void fill(QGDTRRow& r, Distinct& d) {
  d.all(r.INDICE, r.DESCRIPCION, r.IND_CIA, r.INDSBCTA, r.DFPROMPT);
}

void fill(QCLRow& r, Distinct& d) {
  d.all(r.CNS, r.CLASIFICA, r.DESDE, r.HASTA, r.CAMPO, r.CNS1, r.CLASIFICA1, r.IND_CIA, r.PROMPT);
}

void fill(REFRow& r, Distinct& d) {
  d.all(r.CCOSTO, r.PROYECTO, r.UBICACION, r.AREA, r.DPTO, r.SUCURSAL, r.SECCION, r.PRODUCTO,
        r.GRUPO, r.SUBGRUPO, r.RMPTO, r.DSC_RMPTO, r.VER_DTS);
}

void fill(PSACRow& r, Distinct& d) {
  d.all(r.SACCNS, r.CUENTA, r.ANO, r.MES, r.SALDOINICIAL, r.DEBITOS, r.CREDITOS, r.UBICACION,
        r.CCOSTO, r.IDTERCERO, r.AREA, r.DPTO, r.GRUPO, r.SUBGRUPO, r.PRODUCTO, r.SECCION,
        r.SUCURSAL, r.PROYECTO, r.NOMCUENTA, r.TIPO_CUE, r.RMPTO);
}

// The names of the fields in which two rows differ, for a readable failure.
template <class Row>
std::string differingFields(const Row& a, const Row& b) {
  // Builds a copy of a that takes a single field from b, by encoding the field from b and decoding
  // it into the copy. If the copy no longer equals a, that field differs.
  std::string names;
  for (const auto& f : Row::fields()) {
    queue_detail::Writer w;
    f.encode(b, w);
    queue_detail::Reader r(reinterpret_cast<const std::uint8_t*>(w.bytes().data()));
    Row mixed = a;
    f.decode(r, mixed);
    if (!(mixed == a)) names += std::string(names.empty() ? "" : ", ") + std::string(f.name);
  }
  // This is called for rows already found unequal, so an empty list means that the difference lies
  // in a member the fields do not cover.
  return names.empty() ? "a member outside fields()" : names;
}

template <class Row>
class RowLayout : public ::testing::Test {};

using Rows = ::testing::Types<QSACRow, QSAC2Row, QSACIRow, QMCHRow, QPGMDRow, QREFRow, QPRORow,
                              QCUERow, QCBTRow, QDOCRow, QCUZRow, QCUIRow, QGDTSRow, QGDTRRow,
                              QCLRow, REFRow, PSACRow>;
// Both tests run once for each type listed. A new row type needs an entry in Rows and a fill
// overload, without which the queue test does not compile.
TYPED_TEST_SUITE(RowLayout, Rows);

// The count alone would miss one member dropped while another is listed twice. The strictly
// growing offsets rule that out, since a repeated member cannot have a greater offset than itself.
TYPED_TEST(RowLayout, FieldsListEveryMemberOnceInDeclaredOrder) {
  using Row = TypeParam;
  const auto& fl = Row::fields();
  EXPECT_EQ(fl.size(), memberCount<Row>()) << "a member missing from fields(), or listed twice";
  std::set<std::string> names;
  for (std::size_t i = 0; i < fl.size(); ++i) {
    EXPECT_TRUE(names.insert(nameKey(fl[i].name)).second) << "field named twice: " << fl[i].name;
    if (i > 0) {
      EXPECT_GT(fl[i].offset, fl[i - 1].offset) << fl[i].name << " out of order";
    }
  }
}

TYPED_TEST(RowLayout, EveryFieldSurvivesTheQueueAndACleanRowStaysClean) {
  using Row = TypeParam;
  Distinct distinct;
  Row full;
  fill(full, distinct);
  // Checks the fixture first: if resetting a field changes nothing, the field was never filled,
  // and reading it back equal would prove nothing.
  for (const auto& f : Row::fields()) {
    Row copy = full;
    f.reset(copy);
    ASSERT_FALSE(copy == full) << f.name << " is not set by the fixture";
  }

  Queue<Row> q;
  q.buffer() = full;
  q.add();
  q.clear();
  // Only the buffer is emptied here; the row added before must still be there for get(1) below.
  EXPECT_TRUE(q.buffer() == Row{}) << "clear leaves " << differingFields(Row{}, q.buffer());
  q.add();

  // The buffer holds the clean row at this point, so values equal to full can only come from the
  // stored row.
  ASSERT_TRUE(q.get(1));
  EXPECT_TRUE(q.buffer() == full) << "read back differs in " << differingFields(full, q.buffer());
  // Now the buffer holds the full row, so a field that get failed to overwrite would keep its old
  // value and show here.
  ASSERT_TRUE(q.get(2));
  EXPECT_TRUE(q.buffer() == Row{}) << "empty row reads " << differingFields(Row{}, q.buffer());
}

}  // namespace
}  // namespace brnx6
