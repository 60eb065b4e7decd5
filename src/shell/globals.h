// The values the host shares with the library and the report parameters that travel between the
// parameter window, the report data engine and the reports.
//
// `GLO` holds the library's globals: the report chosen and its options, the period the engine
// settles, and what the host tells about the signed-on user and the run. `ZUL` holds the host's
// settings: the running procedure, the user's rights on it and the output settings of the
// destination dialog. Both live in the library-state object, one instance per build context.
#pragma once

#include <cstdint>

#include "runtime/dates.h"
#include "runtime/text.h"

namespace brnx6 {

struct Globals {
  // The report parameters.
  CString<61> TP_GENERA;  // report name as chosen in the parameter window ("Balance de Prueba")
  CString<2> TIP_INF;     // "1" summary ("Resumido"), "2" detailed ("Detallado")
  std::uint8_t IMP_CEROS = 0;  // 1: the reports also print rows whose amounts are zero
  std::uint8_t RPT = 0;        // 1: "Balance de Prueba" builds through its variant builder
  CString<5> ANO_I;            // first year and month of the period ("2004", "01"), set by the
  CString<3> MES_I;            // engine from the period or year criterion
  CString<5> ANO_F;            // last year and month of the period
  CString<3> MES_F;
  CString<81> DCS_PPTO;  // chosen budget: its code, " - " and its name

  // What the host provides. A company code or user name longer than the database columns could
  // never match a row, so these unbounded texts keep up to 255 characters rather than cut.
  CString<256> CIAUSR;     // company of the signed-on user; every statement is restricted to it
  CString<3> DRIVERPEGAR;  // the database's text concatenation operator ("+" or "||")
  CString<101> EMPRESA;    // company name for the report headers
  CString<31> USUARIO;     // user name for the report headers
  CString<5> ANO;          // current year and month; the year selector also answers in them
  CString<3> MES;
  CString<5> ANOCNT;  // accounting year of the voucher consecutives selector
  Date FCIERRE = 0;   // closing date shown by the daily movements browser
  Date FECHA = 0;     // date and time at which the running report started
  Time HORA = 0;
  CString<10040> FILTRADO;  // the host's filter and order texts, emptied before each report
  CString<10040> ORDEN;
  std::int32_t TREG = 0;    // the host's record counter, set to 0 after each report
  CString<21> INDICE;       // reference dimension whose codes the dimension selector shows
  CString<31> COMPROBANTE;  // voucher type last chosen for the "Comprobante" criterion
};

struct Zul {
  // The running procedure and the user's rights on it.
  String<25> PROCESO;      // "Brnx6:WinClaMCH"
  String<12> APLICACION;   // application code passed to every rights and help call
  CString<256> USUARIO;    // signed-on user, for the rights check
  String<4> GRUPO;         // the user's group, for the per-control rights
  CString<256> COMPANIA;   // company code, for e-mail sending
  std::uint8_t A_ADI = 0;  // rights left by the rights check: add, modify, delete, view
  std::uint8_t A_MOD = 0;  // only; 0 means not granted
  std::uint8_t A_BOR = 0;
  std::uint8_t A_VERONLY = 0;
  String<60> CNFOPCION;  // version text of the installation

  // Output settings of the destination dialog.
  String<9> DESTINO;  // "Disco", "Archivo", "MetaFile", "Email"; anything else is the
                      // screen or the printer
  // The base file name (path without extension) of the output files, as long as the system takes
  // a path: a shorter width would cut a deep folder's path and write the files elsewhere.
  String<4096> TMPFILE;
  std::int16_t NCOPIAS = 0;  // printed copies
  CString<31> GENPRINT;      // generic printer device used for "Disco"
  String<30> SAVPRINTER;     // receives the device that was current before a "Disco" run
  CString<255> LOGO;         // logo image file; the report frame keeps a copy of this width
  std::uint8_t SLCFONT = 0;  // not 0: the chosen font applies to the whole report
  String<20> TYPEFACE;
  std::int32_t FONTSIZE = 0;
  std::int32_t FONTCOLOR = 0;
  std::int32_t FONTSTYLE = 0;
  std::uint8_t LANDSCAPE = 0;  // not 0: the report prints in landscape
};

// The request a caller hands to the next procedure it opens, and how that procedure ended.
struct SharedFlags {
  static constexpr std::uint8_t kNone = 0;
  static constexpr std::uint8_t kInsert = 1;
  static constexpr std::uint8_t kChange = 2;
  static constexpr std::uint8_t kDelete = 3;
  static constexpr std::uint8_t kSelect = 4;
  static constexpr std::uint8_t kViewOnly = 6;

  static constexpr std::uint8_t kCompleted = 1;
  static constexpr std::uint8_t kCancelled = 2;

  std::uint8_t request = kNone;
  std::uint8_t response = kNone;
};

}  // namespace brnx6
