// The field lists of the working sets, caches and work records, in stored order.
#include "engine/working_sets.h"

namespace brnx6 {

// Describes QSACRow as a list of entries, each pairing a pointer to a member with the name it goes
// by. The list is built on the first call and later calls hand back the same object. The language
// guards that first construction, so threads arriving together still get one complete list.
const FieldList<QSACRow>& QSACRow::fields() {
  using R = QSACRow;
  // Position matters as well as name: inserting an entry moves each one after it. Of the 40
  // entries, the first 34, COMPANIA to ESTADO, match QSAC2Row and QSACIRow place for place, so a
  // new field for this row alone belongs after them. In the tail the pairs are not laid out alike:
  // VR_SALDO2 follows VR_SALDO directly, at 35 and 36, while VR_DEBITO2 comes two places after
  // VR_DEBITO, at 39 and 37.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::SACCNS>("SACCNS"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::AJUSTEDEBITO>("AJUSTEDEBITO"),
                              field<&R::AJUSTECREDIT>("AJUSTECREDIT"),
                              field<&R::NIVEL>("NIVEL"),
                              field<&R::DIVISION>("DIVISION"),
                              field<&R::SUBDIVISION>("SUBDIVISION"),
                              field<&R::CONVENIO>("CONVENIO"),
                              field<&R::CPTCONVENIO>("CPTCONVENIO"),
                              field<&R::CNSEMPZ>("CNSEMPZ"),
                              field<&R::LIBRO>("LIBRO"),
                              field<&R::CDGCIA>("CDGCIA"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO_CUE>("TIPO_CUE"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::VR_SALDO>("VR_SALDO"),
                              field<&R::VR_SALDO2>("VR_SALDO2"),
                              field<&R::VR_DEBITO>("VR_DEBITO"),
                              field<&R::VR_CREDITO>("VR_CREDITO"),
                              field<&R::VR_DEBITO2>("VR_DEBITO2"),
                              field<&R::VR_CREDITO2>("VR_CREDITO2")};
  // The list is static, so the returned reference stays good after the call and callers need no
  // copy of it. It is const, so no caller can change the layout for another.
  return f;
}

// FieldList<QSAC2Row> is a different type from FieldList<QSACRow>, so the common fields are
// written out again here. A field added to the balance rows does not carry over by itself; each of
// the three lists has to be edited.
const FieldList<QSAC2Row>& QSAC2Row::fields() {
  using R = QSAC2Row;
  // These 34 entries end at ESTADO, so code that walks this list meets none of the VR_ amounts of
  // QSACRow. TIPO_CUE is 32nd and RMPTO 33rd in both, and that agreement lasts only while the two
  // lists are changed together.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::SACCNS>("SACCNS"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::AJUSTEDEBITO>("AJUSTEDEBITO"),
                              field<&R::AJUSTECREDIT>("AJUSTECREDIT"),
                              field<&R::NIVEL>("NIVEL"),
                              field<&R::DIVISION>("DIVISION"),
                              field<&R::SUBDIVISION>("SUBDIVISION"),
                              field<&R::CONVENIO>("CONVENIO"),
                              field<&R::CPTCONVENIO>("CPTCONVENIO"),
                              field<&R::CNSEMPZ>("CNSEMPZ"),
                              field<&R::LIBRO>("LIBRO"),
                              field<&R::CDGCIA>("CDGCIA"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO_CUE>("TIPO_CUE"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO")};
  return f;
}

// The balance layout once more, extended by an index and a code within it. The same two names, in
// the same order, also stand near the end of QMCHRow.
const FieldList<QSACIRow>& QSACIRow::fields() {
  using R = QSACIRow;
  // There are 36 entries. Up to the 34th a position means the same field as in QSACRow, but not
  // beyond: the 35th is INDICE here and VR_SALDO there. Code that handles both kinds of row must
  // go by name past ESTADO.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::SACCNS>("SACCNS"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::AJUSTEDEBITO>("AJUSTEDEBITO"),
                              field<&R::AJUSTECREDIT>("AJUSTECREDIT"),
                              field<&R::NIVEL>("NIVEL"),
                              field<&R::DIVISION>("DIVISION"),
                              field<&R::SUBDIVISION>("SUBDIVISION"),
                              field<&R::CONVENIO>("CONVENIO"),
                              field<&R::CPTCONVENIO>("CPTCONVENIO"),
                              field<&R::CNSEMPZ>("CNSEMPZ"),
                              field<&R::LIBRO>("LIBRO"),
                              field<&R::CDGCIA>("CDGCIA"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO_CUE>("TIPO_CUE"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::INDICE>("INDICE"),
                              field<&R::COD_INDICE>("COD_INDICE")};
  return f;
}

// The longest list, with 70 entries for one movement line. A movement has no DEBITOS or CREDITOS:
// it carries one amount in VALOR, and TIPO tells the side. rebuildFromMovements passes TIPO to
// isDebit and adds VALOR to the matching column of the balance row, so a VALOR of 250 on a debit
// line raises DEBITOS by 250 and leaves CREDITOS alone.
const FieldList<QMCHRow>& QMCHRow::fields() {
  using R = QMCHRow;
  // The order does not follow the sense of the names, so look before inserting. REFERENCIA2 comes
  // before REFERENCIA1, DIA is 46th although ANO and MES are 2nd and 3rd, and PROYECTO is 42nd,
  // eleven places after SUCURSAL. SUCURSAL and SUCURSAL_G are separate fields, as are ANO and
  // ANO_CAUS, and MES and MES_CAUS.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::MCPCNS>("MCPCNS"),
                              field<&R::COMPROBANTE>("COMPROBANTE"),
                              field<&R::DOCUMENTO>("DOCUMENTO"),
                              field<&R::NROASIENTO>("NROASIENTO"),
                              field<&R::FECHACTABLE>("FECHACTABLE"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::DETALLE>("DETALLE"),
                              field<&R::VALOR>("VALOR"),
                              field<&R::CANTIDAD>("CANTIDAD"),
                              field<&R::TIPO>("TIPO"),
                              field<&R::MONEDA>("MONEDA"),
                              field<&R::TASA>("TASA"),
                              field<&R::VALOROTRO>("VALOROTRO"),
                              field<&R::VALORBASE>("VALORBASE"),
                              field<&R::PORCENTAJE>("PORCENTAJE"),
                              field<&R::CPTORETEN>("CPTORETEN"),
                              field<&R::REFERENCIA2>("REFERENCIA2"),
                              field<&R::REFERENCIA1>("REFERENCIA1"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::BANCO_G>("BANCO_G"),
                              field<&R::SUCURSAL_G>("SUCURSAL_G"),
                              field<&R::CTA_BCO_G>("CTA_BCO_G"),
                              field<&R::N_CHEQUE>("N_CHEQUE"),
                              field<&R::USUARIO>("USUARIO"),
                              field<&R::FECHA_MDF>("FECHA_MDF"),
                              field<&R::PROGRAMA>("PROGRAMA"),
                              field<&R::AUXILIAR>("AUXILIAR"),
                              field<&R::TABLA>("TABLA"),
                              field<&R::CNSTABLA>("CNSTABLA"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::NIVEL>("NIVEL"),
                              field<&R::IDSEDE>("IDSEDE"),
                              field<&R::CNSPUC>("CNSPUC"),
                              field<&R::DIA>("DIA"),
                              field<&R::DIVISION>("DIVISION"),
                              field<&R::SUBDIVISION>("SUBDIVISION"),
                              field<&R::N_CUOTA>("N_CUOTA"),
                              field<&R::IDMANUAL>("IDMANUAL"),
                              field<&R::MNJ_CONVENIO>("MNJ_CONVENIO"),
                              field<&R::CONVENIO>("CONVENIO"),
                              field<&R::CPTCONVENIO>("CPTCONVENIO"),
                              field<&R::LOTE_SUMINISTRO>("LOTE_SUMINISTRO"),
                              field<&R::FCH_PRG>("FCH_PRG"),
                              field<&R::REMISION>("REMISION"),
                              field<&R::N_PRESTAMO>("N_PRESTAMO"),
                              field<&R::CNSEMPZ>("CNSEMPZ"),
                              field<&R::INDCPTORET>("INDCPTORET"),
                              field<&R::ANO_CAUS>("ANO_CAUS"),
                              field<&R::MES_CAUS>("MES_CAUS"),
                              field<&R::DOCUMENTOEQ>("DOCUMENTOEQ"),
                              field<&R::LIBRO>("LIBRO"),
                              field<&R::IMPUTACION>("IMPUTACION"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::INDICE>("INDICE"),
                              field<&R::COD_INDICE>("COD_INDICE"),
                              field<&R::NOMCONCEPTO>("NOMCONCEPTO")};
  // CUENTA and RMPTO have to stay available in both this row and QSACRow, since
  // rebuildFromMovements copies them across as the key that joins a movement to its balance. ANO,
  // MES and NOMCUENTA are copied too, but only when a balance row has to be added.
  return f;
}

// Unlike the balance rows, this row has no opening balance, debit or credit column. Its amounts
// are VALOR, in 7th place, and the pair VR_RUBRO and VR_RUBRO2 at the very end.
const FieldList<QPGMDRow>& QPGMDRow::fields() {
  using R = QPGMDRow;
  // CNSPGMR, CNSPGMD, CNSPGMT and CNSPGMP differ only in the last letter and stand at 3, 6, 23 and
  // 24, so check the letter on both sides of an entry when editing. The list has 34 entries, as
  // many as QSAC2Row, but the layouts differ: CUENTA is 25th here and 6th there. An equal count is
  // no sign that rows can be matched by position.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::PRESUPUESTO>("PRESUPUESTO"),
                              field<&R::CNSPGMR>("CNSPGMR"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::CNSPGMD>("CNSPGMD"),
                              field<&R::VALOR>("VALOR"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::USUARIO>("USUARIO"),
                              field<&R::GRUPOUS>("GRUPOUS"),
                              field<&R::RUBRO>("RUBRO"),
                              field<&R::PYG>("PYG"),
                              field<&R::CNSPGMT>("CNSPGMT"),
                              field<&R::CNSPGMP>("CNSPGMP"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::DIVISION>("DIVISION"),
                              field<&R::SUBDIVISION>("SUBDIVISION"),
                              field<&R::NIVEL>("NIVEL"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO_CUE>("TIPO_CUE"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::VR_RUBRO>("VR_RUBRO"),
                              field<&R::VR_RUBRO2>("VR_RUBRO2")};
  // RUBRO and VR_RUBRO are two entries, at 21 and 33. Code that looks a field up by name needs the
  // whole name, since one contains the other.
  return f;
}

// Holds totals for a reference rather than for an account: RMPTO and its DSC_RMPTO identify the
// row next to ANO and MES. With no CUENTA entry, a row cannot tell which accounts its amounts came
// from.
const FieldList<QREFRow>& QREFRow::fields() {
  using R = QREFRow;
  // SALDOINICIAL, DEBITOS and CREDITOS stand together in this order in each list that has them,
  // but where the three begin varies: at 5 here, at 17 in QSACRow. Find them by name, not by a
  // fixed offset.
  static const FieldList<R> f{field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::DSC_RMPTO>("DSC_RMPTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::TABLA>("TABLA")};
  return f;
}

// A row for a third party, with its bank fields and the same three totals as the balance rows. The
// period and the account come after the totals here, not before them as in QSACRow.
const FieldList<QPRORow>& QPRORow::fields() {
  using R = QPRORow;
  // VALOR is 3rd and VALORBASE is 17th and last, so the two amounts are far apart and neither
  // belongs to the group of three at 10 to 12. BANCO, DSC_BCO and CTA_BCO follow one another at 4
  // to 6.
  static const FieldList<R> f{field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::VALOR>("VALOR"),
                              field<&R::BANCO>("BANCO"),
                              field<&R::DSC_BCO>("DSC_BCO"),
                              field<&R::CTA_BCO>("CTA_BCO"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::NUMERO>("NUMERO"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::VALORBASE>("VALORBASE")};
  return f;
}

// Joins the settings of an account with the totals gathered for it. The settings run from TIPO to
// LIBRO; the third party, ESTADO, RMPTO and the amounts follow. There is no ANO or MES, so the row
// itself does not say which period its amounts cover.
const FieldList<QCUERow>& QCUERow::fields() {
  using R = QCUERow;
  // Three names are easily confused: TIPO at 4, TP_IMPT at 16 and TIP_CTA at 19. None of them is
  // TIPO_CUE, the field by which rebuildFromMovements picks detail rows, so that test cannot be
  // moved to this row unchanged. CPTORETEN at 10 and INDCPTORET at 17 are likewise two fields, and
  // both exist in QMCHRow as well.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO>("TIPO"),
                              field<&R::NEMONICO>("NEMONICO"),
                              field<&R::INDINVENTARIOS>("INDINVENTARIOS"),
                              field<&R::INDREFEREN>("INDREFEREN"),
                              field<&R::INDDOCTOREF>("INDDOCTOREF"),
                              field<&R::INDRETENCION>("INDRETENCION"),
                              field<&R::CPTORETEN>("CPTORETEN"),
                              field<&R::AJUSTE>("AJUSTE"),
                              field<&R::CIERRE>("CIERRE"),
                              field<&R::CUENTAFISCAL>("CUENTAFISCAL"),
                              field<&R::NATURALEZA>("NATURALEZA"),
                              field<&R::PYG>("PYG"),
                              field<&R::TP_IMPT>("TP_IMPT"),
                              field<&R::INDCPTORET>("INDCPTORET"),
                              field<&R::IND_APLICA>("IND_APLICA"),
                              field<&R::TIP_CTA>("TIP_CTA"),
                              field<&R::LIBRO>("LIBRO"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::RAZONSOCIAL>("RAZONSOCIAL"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::VALORBASE>("VALORBASE")};
  // VALORBASE closes the list after CREDITOS. An amount added behind it leaves the present
  // positions as they are, while one placed beside SALDOINICIAL would shift the three entries that
  // follow.
  return f;
}

// Voucher types with their numbering fields and totals. COMPROBANTE is also a field of QMCHRow and
// QDOCRow, which makes it the name these three kinds of row have in common.
const FieldList<QCBTRow>& QCBTRow::fields() {
  using R = QCBTRow;
  // The totals stand at 12 to 14, before RMPTO and ESTADO. QDOCRow has them after those two, and
  // QCUERow puts ESTADO ahead of RMPTO, so the closing fields of one list cannot be pasted into
  // another without changing its order.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::COMPROBANTE>("COMPROBANTE"),
                              field<&R::DESCRIPCION>("DESCRIPCION"),
                              field<&R::OBLIGATORIO>("OBLIGATORIO"),
                              field<&R::CONTABILIZA>("CONTABILIZA"),
                              field<&R::INDPREFIJO>("INDPREFIJO"),
                              field<&R::PREFIJO>("PREFIJO"),
                              field<&R::LONGCNS>("LONGCNS"),
                              field<&R::ULTCNS>("ULTCNS"),
                              field<&R::PERIODOCTBLE>("PERIODOCTBLE"),
                              field<&R::CNS_FACES>("CNS_FACES"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO")};
  return f;
}

// Totals for one document. A document is named by COMPROBANTE and DOCUMENTO together, and the row
// has no COMPANIA, so it cannot by itself keep apart equal numbers of two companies.
const FieldList<QDOCRow>& QDOCRow::fields() {
  using R = QDOCRow;
  // With only seven entries, the totals begin at 5. This is the shortest list that carries
  // SALDOINICIAL, DEBITOS and CREDITOS.
  static const FieldList<R> f{field<&R::COMPROBANTE>("COMPROBANTE"),
                              field<&R::DOCUMENTO>("DOCUMENTO"),
                              field<&R::RMPTO>("RMPTO"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS")};
  return f;
}

// Relates one account to another within a company and a LIBRO. It carries no amounts, so nothing
// can be totalled in these rows.
const FieldList<QCUZRow>& QCUZRow::fields() {
  using R = QCUZRow;
  // Several entries share a source line here; the order still reads left to right and then down,
  // so CUENTAAFECTA is 3rd and LIBRO 4th. CUENTA and CUENTAAFECTA both name accounts, and
  // exchanging their places would change the stored order although each entry stayed correct in
  // itself.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"), field<&R::CUENTA>("CUENTA"),
                              field<&R::CUENTAAFECTA>("CUENTAAFECTA"), field<&R::LIBRO>("LIBRO"),
                              field<&R::TIPO_CUE>("TIPO_CUE")};
  return f;
}

// Ties an account to an INDICE. That name also occurs in QGDTSRow, QGDTRRow, QSACIRow and QMCHRow,
// so a rename has to be made in all five lists to keep them comparable by name.
const FieldList<QCUIRow>& QCUIRow::fields() {
  using R = QCUIRow;
  // PRIORIDAD comes right after INDICE, ahead of the two replacement fields. IND_REEMPLAZA and
  // CAMPO_REEMPLAZA are separate entries at 5 and 6, so a reader of the row has to take both.
  static const FieldList<R> f{field<&R::COMPANIA>("COMPANIA"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::INDICE>("INDICE"),
                              field<&R::PRIORIDAD>("PRIORIDAD"),
                              field<&R::IND_REEMPLAZA>("IND_REEMPLAZA"),
                              field<&R::CAMPO_REEMPLAZA>("CAMPO_REEMPLAZA"),
                              field<&R::LIBRO>("LIBRO")};
  return f;
}

// Entries of an index, each with an INDICE and a CODIGO. The many other fields sit in one wide
// row, so code that needs only the description still gets a list of 27 fields.
const FieldList<QGDTSRow>& QGDTSRow::fields() {
  using R = QGDTSRow;
  // Spelling differs from the other lists and has to be kept: it is RAZON_SOCIAL here and
  // RAZONSOCIAL elsewhere, so a lookup or a copy by equal names will not join the two.
  // GRUPO_CONTABLE and SUBGRUPO_CONTABLE are likewise not the GRUPO and SUBGRUPO of the balance
  // rows. COMPANIA is 3rd, after INDICE and CODIGO, not first.
  static const FieldList<R> f{field<&R::INDICE>("INDICE"),
                              field<&R::CODIGO>("CODIGO"),
                              field<&R::COMPANIA>("COMPANIA"),
                              field<&R::DESCRIPCION>("DESCRIPCION"),
                              field<&R::SUBCUENTA>("SUBCUENTA"),
                              field<&R::LOGO>("LOGO"),
                              field<&R::NIT>("NIT"),
                              field<&R::RAZON_SOCIAL>("RAZON_SOCIAL"),
                              field<&R::MENSAGE>("MENSAGE"),
                              field<&R::PATH>("PATH"),
                              field<&R::PATHDLL>("PATHDLL"),
                              field<&R::PATHHIS>("PATHHIS"),
                              field<&R::PATHAYUDA>("PATHAYUDA"),
                              field<&R::CIAUSR>("CIAUSR"),
                              field<&R::MOTOR>("MOTOR"),
                              field<&R::SERVIDOR>("SERVIDOR"),
                              field<&R::BASEDATOS>("BASEDATOS"),
                              field<&R::DRIVERPEGAR>("DRIVERPEGAR"),
                              field<&R::FCH_VINI>("FCH_VINI"),
                              field<&R::FCH_VFIN>("FCH_VFIN"),
                              field<&R::ESTADO>("ESTADO"),
                              field<&R::CODIGO_EQV>("CODIGO_EQV"),
                              field<&R::COD_CONTABLE>("COD_CONTABLE"),
                              field<&R::GRUPO_CONTABLE>("GRUPO_CONTABLE"),
                              field<&R::SUBGRUPO_CONTABLE>("SUBGRUPO_CONTABLE"),
                              field<&R::FACTOR>("FACTOR"),
                              field<&R::IND_CIUDAD>("IND_CIUDAD")};
  // PATH is a name of its own as well as the start of PATHDLL, PATHHIS and PATHAYUDA. A comparison
  // by prefix would take four fields for one.
  return f;
}

// Describes an index as a whole, where QGDTSRow describes the entries in it: there is an INDICE
// but no CODIGO. DESCRIPCION exists in both, so code holding both rows must be clear about which
// one it reads.
const FieldList<QGDTRRow>& QGDTRRow::fields() {
  using R = QGDTRRow;
  // IND_CIA has an underscore and INDSBCTA has none, and the strings follow the members in this.
  // DFPROMPT is not the PROMPT of QCLRow, which also has an IND_CIA.
  static const FieldList<R> f{field<&R::INDICE>("INDICE"), field<&R::DESCRIPCION>("DESCRIPCION"),
                              field<&R::IND_CIA>("IND_CIA"), field<&R::INDSBCTA>("INDSBCTA"),
                              field<&R::DFPROMPT>("DFPROMPT")};
  return f;
}

// One line of a classification with a range from DESDE to HASTA over the field named in CAMPO. The
// list only describes these members; whether the bounds are in order or filled is not checked
// here.
const FieldList<QCLRow>& QCLRow::fields() {
  using R = QCLRow;
  // CNS and CLASIFICA stand at 1 and 2, and their numbered counterparts CNS1 and CLASIFICA1 at 6
  // and 7, with the range and CAMPO between them. The digit is part of the name in both the
  // pointer and the string.
  static const FieldList<R> f{field<&R::CNS>("CNS"),
                              field<&R::CLASIFICA>("CLASIFICA"),
                              field<&R::DESDE>("DESDE"),
                              field<&R::HASTA>("HASTA"),
                              field<&R::CAMPO>("CAMPO"),
                              field<&R::CNS1>("CNS1"),
                              field<&R::CLASIFICA1>("CLASIFICA1"),
                              field<&R::IND_CIA>("IND_CIA"),
                              field<&R::PROMPT>("PROMPT")};
  return f;
}

// Holds the ten dimensions that the balance rows also have, plus RMPTO, its description and
// VER_DTS. With no account, period or amount, it can describe a reference but not total it.
const FieldList<REFRow>& REFRow::fields() {
  using R = REFRow;
  // The ten dimensions are those of QSACRow in another order: CCOSTO and PROYECTO lead here, while
  // there UBICACION is first and PROYECTO last. Copying between the two by position would put
  // values in the wrong dimension. The spacing inside a line is layout only; the order runs left
  // to right.
  static const FieldList<R> f{field<&R::CCOSTO>("CCOSTO"),       field<&R::PROYECTO>("PROYECTO"),
                              field<&R::UBICACION>("UBICACION"), field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),           field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::SECCION>("SECCION"),     field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::GRUPO>("GRUPO"),         field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::RMPTO>("RMPTO"),         field<&R::DSC_RMPTO>("DSC_RMPTO"),
                              field<&R::VER_DTS>("VER_DTS")};
  return f;
}

// A narrower balance row: each of its 21 fields also exists in QSACRow, so a copy by name from
// here fills part of a balance. COMPANIA, LIBRO, ESTADO and the two adjustment amounts are among
// those it cannot supply.
const FieldList<PSACRow>& PSACRow::fields() {
  using R = PSACRow;
  // The order is not that of QSACRow with gaps. SACCNS leads, CUENTA comes before ANO, and the
  // totals stand at 5 to 7, ahead of the dimensions instead of behind them. CUENTA is thus 2nd
  // here and 6th there, so the two lists cannot be walked side by side.
  static const FieldList<R> f{field<&R::SACCNS>("SACCNS"),
                              field<&R::CUENTA>("CUENTA"),
                              field<&R::ANO>("ANO"),
                              field<&R::MES>("MES"),
                              field<&R::SALDOINICIAL>("SALDOINICIAL"),
                              field<&R::DEBITOS>("DEBITOS"),
                              field<&R::CREDITOS>("CREDITOS"),
                              field<&R::UBICACION>("UBICACION"),
                              field<&R::CCOSTO>("CCOSTO"),
                              field<&R::IDTERCERO>("IDTERCERO"),
                              field<&R::AREA>("AREA"),
                              field<&R::DPTO>("DPTO"),
                              field<&R::GRUPO>("GRUPO"),
                              field<&R::SUBGRUPO>("SUBGRUPO"),
                              field<&R::PRODUCTO>("PRODUCTO"),
                              field<&R::SECCION>("SECCION"),
                              field<&R::SUCURSAL>("SUCURSAL"),
                              field<&R::PROYECTO>("PROYECTO"),
                              field<&R::NOMCUENTA>("NOMCUENTA"),
                              field<&R::TIPO_CUE>("TIPO_CUE"),
                              field<&R::RMPTO>("RMPTO")};
  // RMPTO is last, after NOMCUENTA and TIPO_CUE, as in the run of these three in QSACRow. There
  // ESTADO and the VR_ amounts still follow; here nothing does.
  return f;
}

}  // namespace brnx6
