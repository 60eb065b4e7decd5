// The rows of the report data engine: the working sets that a build fills and the reports walk,
// the lookup caches that the parameter window loads, the criteria queue and the two work records
// through which every row passes.
//
// Every row lists its fields once, in stored order, in `fields()`; queues find and sort by those
// fields (`QSAC.find<&QSACRow::CUENTA, &QSACRow::RMPTO>()`, `QMCH.sort("QMCH:RMPTO,QMCH:CUENTA")`).
// Fields that a builder does not fill stay empty or 0 and cost one byte in a stored row.
//
// Common fields: `RMPTO` is the break key, the codes of the row's reference dimensions joined by
// ","; `ESTADO` is "0" on rows the engine creates and "1" once a report has printed the row's
// heading; amounts are debits, credits and opening balances as the accounting tables hold them.
#pragma once

#include <cstdint>

#include "runtime/dates.h"
#include "runtime/dim.h"
#include "runtime/queue.h"
#include "runtime/text.h"

namespace brnx6 {

// The balance set: one row per account and break key, with the period's figures and the monthly
// arrays of the budget and comparative reports. Found by CUENTA + RMPTO while building.
struct QSACRow {
  CString<21> COMPANIA;
  CString<51> SACCNS;  // "0" when created; the budget reports mark rows they used with "1"
  CString<5> ANO;      // year and month of the first balance row read for the key
  CString<3> MES;
  CString<21> UBICACION;  // reference dimensions of the first balance row read for the key
  CString<31> CUENTA;
  CString<21> IDTERCERO;  // empty on rows without a third party
  CString<21> CCOSTO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<21> PROYECTO;
  double SALDOINICIAL = 0;  // opening balance of the period
  double DEBITOS = 0;       // over all periods read
  double CREDITOS = 0;
  double AJUSTEDEBITO = 0;
  double AJUSTECREDIT = 0;
  CString<21> NIVEL;
  CString<21> DIVISION;
  CString<21> SUBDIVISION;
  CString<21> CONVENIO;
  CString<31> CPTCONVENIO;
  std::int32_t CNSEMPZ = 0;
  CString<17> LIBRO;
  String<21> CDGCIA;
  CString<81> RAZONSOCIAL;
  CString<61> NOMCUENTA;
  String<1> TIPO_CUE;  // "D" detail account read from the balances, "S" summary row of the roll-up
  CString<121> RMPTO;
  String<1> ESTADO;
  Dim12 VR_SALDO;    // closing balance per month (or per compared period)
  Dim12 VR_SALDO2;   // closing balance per month of the second year of an annual comparison
  Dim12 VR_DEBITO;   // debits per month (or per compared period); the first year of an annual
  Dim12 VR_CREDITO;  // comparison only
  Dim12 VR_DEBITO2;  // debits and credits per month of the second year of an annual comparison
  Dim12 VR_CREDITO2;

  static const FieldList<QSACRow>& fields();
  friend bool operator==(const QSACRow&, const QSACRow&) = default;
};

// The roll-up set: the balance row without its arrays, one row per summary account and break key
// (CUENTA + RMPTO), built and consumed within one build.
struct QSAC2Row {
  CString<21> COMPANIA;
  CString<51> SACCNS;
  CString<5> ANO;
  CString<3> MES;
  CString<21> UBICACION;
  CString<31> CUENTA;
  CString<21> IDTERCERO;
  CString<21> CCOSTO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<21> PROYECTO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double AJUSTEDEBITO = 0;
  double AJUSTECREDIT = 0;
  CString<21> NIVEL;
  CString<21> DIVISION;
  CString<21> SUBDIVISION;
  CString<21> CONVENIO;
  CString<31> CPTCONVENIO;
  std::int32_t CNSEMPZ = 0;
  CString<17> LIBRO;
  String<21> CDGCIA;
  CString<81> RAZONSOCIAL;
  CString<61> NOMCUENTA;
  String<1> TIPO_CUE;
  CString<121> RMPTO;
  String<1> ESTADO;

  static const FieldList<QSAC2Row>& fields();
  friend bool operator==(const QSAC2Row&, const QSAC2Row&) = default;
};

// The indexed balance set of "Auxiliar Acumulado": the roll-up layout plus the account's
// classification index and the row's code in it. Found by CUENTA + RMPTO + INDICE + COD_INDICE
// and by CUENTA + IDTERCERO + RMPTO. On indexed rows NOMCUENTA names the index code; ESTADO "1"
// marks a placeholder for an account without index data.
struct QSACIRow {
  CString<21> COMPANIA;
  CString<51> SACCNS;
  CString<5> ANO;
  CString<3> MES;
  CString<21> UBICACION;
  CString<31> CUENTA;
  CString<21> IDTERCERO;
  CString<21> CCOSTO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<21> PROYECTO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double AJUSTEDEBITO = 0;
  double AJUSTECREDIT = 0;
  CString<21> NIVEL;
  CString<21> DIVISION;
  CString<21> SUBDIVISION;
  CString<21> CONVENIO;
  CString<31> CPTCONVENIO;
  std::int32_t CNSEMPZ = 0;
  CString<17> LIBRO;
  String<21> CDGCIA;
  CString<81> RAZONSOCIAL;
  CString<61> NOMCUENTA;
  String<1> TIPO_CUE;
  CString<121> RMPTO;
  String<1> ESTADO;
  CString<21> INDICE;      // name of the account's classification index ("Ccosto")
  CString<21> COD_INDICE;  // the row's code in that index

  static const FieldList<QSACIRow>& fields();
  friend bool operator==(const QSACIRow&, const QSACIRow&) = default;
};

// The movement set: one row per movement line, plus placeholder rows (COMPROBANTE "NO") that
// carry an account, third party or break key without movements and add nothing to totals.
// Found by CUENTA + IDTERCERO + RMPTO and by CUENTA + RMPTO + INDICE + COD_INDICE.
struct QMCHRow {
  CString<21> COMPANIA;
  CString<5> ANO;
  CString<3> MES;
  CString<21> UBICACION;
  CString<41> MCPCNS;
  CString<21> COMPROBANTE;  // voucher type
  CString<21> DOCUMENTO;    // voucher number
  CString<41> NROASIENTO;
  Date FECHACTABLE = 0;  // posting date
  CString<31> CUENTA;
  CString<21> IDTERCERO;
  CString<61> DETALLE;  // line text
  double VALOR = 0;     // amount, with its stored sign
  double CANTIDAD = 0;
  CString<3> TIPO;  // "DB" a debit, anything else a credit
  CString<4> MONEDA;
  double TASA = 0;
  double VALOROTRO = 0;
  double VALORBASE = 0;   // withholding base
  double PORCENTAJE = 0;  // withholding rate
  CString<5> CPTORETEN;   // withholding concept
  CString<21> REFERENCIA2;
  CString<21> REFERENCIA1;
  CString<21> CCOSTO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<5> BANCO_G;
  CString<21> SUCURSAL_G;
  CString<21> CTA_BCO_G;
  CString<21> N_CHEQUE;
  CString<31> USUARIO;
  DateTime FECHA_MDF;
  CString<21> PROGRAMA;
  CString<131> AUXILIAR;
  CString<9> TABLA;
  CString<41> CNSTABLA;
  CString<21> PROYECTO;
  CString<21> NIVEL;
  CString<6> IDSEDE;
  CString<31> CNSPUC;
  CString<3> DIA;  // day of the posting date, two digits
  CString<21> DIVISION;
  CString<21> SUBDIVISION;
  std::int16_t N_CUOTA = 0;
  CString<2> IDMANUAL;
  CString<2> MNJ_CONVENIO;
  CString<21> CONVENIO;
  CString<31> CPTCONVENIO;
  CString<41> LOTE_SUMINISTRO;
  DateTime FCH_PRG;
  CString<21> REMISION;
  CString<13> N_PRESTAMO;
  std::int32_t CNSEMPZ = 0;
  CString<2> INDCPTORET;
  CString<5> ANO_CAUS;
  CString<3> MES_CAUS;
  CString<21> DOCUMENTOEQ;
  CString<17> LIBRO;
  CString<31> IMPUTACION;
  CString<81> RAZONSOCIAL;
  CString<61> NOMCUENTA;
  CString<121> RMPTO;
  CString<21> INDICE;  // classification index of the account ("Auxiliar Acumulado")
  CString<21> COD_INDICE;
  CString<61> NOMCONCEPTO;  // the withholding concept's name, for the withholding reports

  static const FieldList<QMCHRow>& fields();
  friend bool operator==(const QMCHRow&, const QMCHRow&) = default;
};

// The budget set: one row per account and break key (CUENTA + RMPTO), with the budget of every
// row read in VALOR and the budget per month (or compared period, or year) in the arrays.
struct QPGMDRow {
  CString<21> COMPANIA;
  CString<17> PRESUPUESTO;
  CString<41> CNSPGMR;
  CString<5> ANO;
  CString<3> MES;
  CString<41> CNSPGMD;
  double VALOR = 0;
  CString<21> IDTERCERO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> CCOSTO;
  CString<21> PROYECTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<21> UBICACION;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<31> USUARIO;
  CString<5> GRUPOUS;
  CString<17> RUBRO;
  CString<3> PYG;
  CString<41> CNSPGMT;
  CString<41> CNSPGMP;
  CString<31> CUENTA;
  CString<21> DIVISION;
  CString<21> SUBDIVISION;
  CString<21> NIVEL;
  CString<61> NOMCUENTA;
  String<1> TIPO_CUE;  // first letter of the account's type
  CString<121> RMPTO;
  String<1> ESTADO;
  Dim12 VR_RUBRO;
  Dim12 VR_RUBRO2;  // second year of an annual comparison

  static const FieldList<QPGMDRow>& fields();
  friend bool operator==(const QPGMDRow&, const QPGMDRow&) = default;
};

// The reference totals: one row per break key (RMPTO), with the key's readable description.
struct QREFRow {
  CString<5> ANO;  // period of the first row read for the key
  CString<3> MES;
  CString<121> RMPTO;
  CString<161> DSC_RMPTO;
  double SALDOINICIAL = 0;  // from balance rows only
  double DEBITOS = 0;
  double CREDITOS = 0;
  String<1> ESTADO;
  CString<5> TABLA;  // "SAC" created from balances, "MCH" created from movements

  static const FieldList<QREFRow>& fields();
  friend bool operator==(const QREFRow&, const QREFRow&) = default;
};

// The third party sets QPRO (per account, third party and break key; or per third party for the
// withholdings) and QPRO2 (per third party and break key), of one layout. Found by
// CUENTA + IDTERCERO + RMPTO, IDTERCERO + RMPTO, or IDTERCERO alone.
struct QPRORow {
  String<20> IDTERCERO;
  String<100> RAZONSOCIAL;  // the third party's name
  double VALOR = 0;
  String<10> BANCO;
  String<40> DSC_BCO;
  String<20> CTA_BCO;
  String<1> ESTADO;
  std::int32_t NUMERO = 0;
  CString<121> RMPTO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  CString<5> ANO;
  CString<3> MES;
  CString<31> CUENTA;
  CString<61> NOMCUENTA;
  // The withholding reports: the sum of the withholding bases of the lines, as stored.
  double VALORBASE = 0;

  static const FieldList<QPRORow>& fields();
  friend bool operator==(const QPRORow&, const QPRORow&) = default;
};
using QPRO2Row = QPRORow;

// The account set: the summary accounts of the chart (their names for the roll-up), and the
// account totals of the withholding reports. Found by CUENTA, CUENTA + RMPTO, or
// CUENTA + IDTERCERO + RMPTO.
struct QCUERow {
  CString<21> COMPANIA;
  CString<31> CUENTA;
  CString<61> NOMCUENTA;
  CString<8> TIPO;  // "Suma" for a summary account
  CString<21> NEMONICO;
  std::int16_t INDINVENTARIOS = 0;
  std::int16_t INDREFEREN = 0;
  std::int16_t INDDOCTOREF = 0;
  std::int16_t INDRETENCION = 0;
  CString<5> CPTORETEN;
  std::int16_t AJUSTE = 0;
  std::int16_t CIERRE = 0;
  CString<31> CUENTAFISCAL;
  CString<3> NATURALEZA;
  CString<3> PYG;
  CString<2> TP_IMPT;
  CString<2> INDCPTORET;
  CString<2> IND_APLICA;
  CString<2> TIP_CTA;
  CString<17> LIBRO;
  String<20> IDTERCERO;
  String<100> RAZONSOCIAL;
  String<1> ESTADO;
  CString<121> RMPTO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  double VALORBASE = 0;  // the withholding reports: as QPRORow::VALORBASE

  static const FieldList<QCUERow>& fields();
  friend bool operator==(const QCUERow&, const QCUERow&) = default;
};

// The voucher-type totals of the voucher reports, one row per voucher type and break key
// (COMPROBANTE + RMPTO).
struct QCBTRow {
  CString<21> COMPANIA;
  CString<21> COMPROBANTE;
  CString<46> DESCRIPCION;
  std::int16_t OBLIGATORIO = 0;
  std::int16_t CONTABILIZA = 0;
  CString<2> INDPREFIJO;
  CString<11> PREFIJO;
  std::int16_t LONGCNS = 0;
  std::int32_t ULTCNS = 0;
  CString<2> PERIODOCTBLE;
  std::int32_t CNS_FACES = 0;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  CString<121> RMPTO;
  String<1> ESTADO;

  static const FieldList<QCBTRow>& fields();
  friend bool operator==(const QCBTRow&, const QCBTRow&) = default;
};

// The voucher-and-document totals, one row per COMPROBANTE + DOCUMENTO + RMPTO.
struct QDOCRow {
  CString<21> COMPROBANTE;
  CString<21> DOCUMENTO;
  CString<121> RMPTO;
  String<1> ESTADO;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;

  static const FieldList<QDOCRow>& fields();
  friend bool operator==(const QDOCRow&, const QDOCRow&) = default;
};

// Cache of the roll-up map: the balances of CUENTA also count in CUENTAAFECTA. TIPO_CUE is the
// first letter of the affected account's type ("D" a detail account, which receives nothing).
struct QCUZRow {
  CString<21> COMPANIA;
  CString<31> CUENTA;
  CString<31> CUENTAAFECTA;
  CString<17> LIBRO;
  CString<2> TIPO_CUE;

  static const FieldList<QCUZRow>& fields();
  friend bool operator==(const QCUZRow&, const QCUZRow&) = default;
};

// Cache of the accounts' classification indexes, found by COMPANIA + CUENTA + PRIORIDAD.
struct QCUIRow {
  CString<21> COMPANIA;
  CString<31> CUENTA;
  CString<21> INDICE;
  std::int16_t PRIORIDAD = 0;
  CString<2> IND_REEMPLAZA;
  CString<31> CAMPO_REEMPLAZA;
  CString<17> LIBRO;

  static const FieldList<QCUIRow>& fields();
  friend bool operator==(const QCUIRow&, const QCUIRow&) = default;
};

// Caches of the dimension codes and their descriptions: QGDTS for codes shared by all companies
// (found by INDICE + CODIGO), QGDTX for codes kept per company (INDICE + CODIGO + COMPANIA).
// INDICE is the criterion name ("Ccosto"). The engine reads only the first four fields.
struct QGDTSRow {
  CString<21> INDICE;
  CString<21> CODIGO;
  CString<21> COMPANIA;
  CString<151> DESCRIPCION;
  CString<31> SUBCUENTA;
  CString<255> LOGO;
  CString<21> NIT;
  CString<101> RAZON_SOCIAL;
  CString<255> MENSAGE;
  CString<61> PATH;
  CString<61> PATHDLL;
  CString<256> PATHHIS;
  CString<256> PATHAYUDA;
  CString<21> CIAUSR;
  CString<101> MOTOR;
  CString<101> SERVIDOR;
  CString<101> BASEDATOS;
  CString<3> DRIVERPEGAR;
  DateTime FCH_VINI;
  DateTime FCH_VFIN;
  CString<2> ESTADO;
  CString<21> CODIGO_EQV;
  CString<31> COD_CONTABLE;
  CString<31> GRUPO_CONTABLE;
  CString<31> SUBGRUPO_CONTABLE;
  double FACTOR = 0;
  CString<2> IND_CIUDAD;

  static const FieldList<QGDTSRow>& fields();
  friend bool operator==(const QGDTSRow&, const QGDTSRow&) = default;
};
using QGDTXRow = QGDTSRow;

// Cache of the dimension definitions; the engine does not read it.
struct QGDTRRow {
  CString<21> INDICE;
  CString<41> DESCRIPCION;
  std::int16_t IND_CIA = 0;
  CString<2> INDSBCTA;
  CString<21> DFPROMPT;

  static const FieldList<QGDTRRow>& fields();
  friend bool operator==(const QGDTRRow&, const QGDTRRow&) = default;
};

// The criteria queue: one row per criterion of the chosen report, active when CNS is above 0.
// Found by CLASIFICA, by CAMPO, or read by position.
struct QCLRow {
  std::int32_t CNS = 0;   // priority; the engine sorts by it before composing a statement
  CString<61> CLASIFICA;  // criterion name: "Ccosto", "Periodo", "Fecha", "Nivel", "Tercero"
  CString<21> DESDE;      // lower bound, inclusive: "200401" for "Periodo", a day serial for
  CString<21> HASTA;      // "Fecha"; upper bound likewise
  CString<41> CAMPO;      // column (or column expression) compared in the statement
  std::int32_t CNS1 = 0;
  String<20> CLASIFICA1;
  std::uint8_t IND_CIA = 0;  // 1: the dimension's codes are kept per company (QGDTX)
  String<40> PROMPT;         // "1" on the ten reference dimensions that form the break key

  static const FieldList<QCLRow>& fields();
  friend bool operator==(const QCLRow&, const QCLRow&) = default;
};

// The work record of the break key: the dimension codes of the current row, cut to these widths
// (a project code keeps 4 characters), and the key and its description built from them.
struct REFRow {
  CString<21> CCOSTO;
  CString<5> PROYECTO;
  CString<17> UBICACION;
  CString<21> AREA;
  CString<21> DPTO;
  CString<5> SUCURSAL;
  CString<5> SECCION;
  CString<17> PRODUCTO;
  CString<13> GRUPO;
  CString<13> SUBGRUPO;
  CString<121> RMPTO;
  CString<161> DSC_RMPTO;
  String<1> VER_DTS;

  static const FieldList<REFRow>& fields();
  friend bool operator==(const REFRow&, const REFRow&) = default;
};

// The work record of the roll-up: the detail balance row being added into its summary accounts.
struct PSACRow {
  CString<41> SACCNS;
  CString<31> CUENTA;
  CString<5> ANO;
  CString<3> MES;
  double SALDOINICIAL = 0;
  double DEBITOS = 0;
  double CREDITOS = 0;
  CString<21> UBICACION;
  CString<21> CCOSTO;
  CString<21> IDTERCERO;
  CString<21> AREA;
  CString<21> DPTO;
  CString<21> GRUPO;
  CString<21> SUBGRUPO;
  CString<21> PRODUCTO;
  CString<21> SECCION;
  CString<21> SUCURSAL;
  CString<21> PROYECTO;
  CString<61> NOMCUENTA;
  CString<2> TIPO_CUE;
  CString<256> RMPTO;

  static const FieldList<PSACRow>& fields();
  friend bool operator==(const PSACRow&, const PSACRow&) = default;
};

}  // namespace brnx6
