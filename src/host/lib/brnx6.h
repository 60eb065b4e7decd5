/* The C entry points of libbrnx6, named as the library's exported procedures, so that a host
 * written in any language can load the library and call them. Each acts on the process's library
 * instance (see host/lib/process.h for the C++ interface beside them).
 *
 *   INIT(errors, preferences)  once, at the host's start: the host's error-reporting object and
 *                              preferences store (brnx6::ErrorReporter*, brnx6::Preferences* of
 *                              the C++ interface), either of which may be NULL to keep the
 *                              library's own; later calls do nothing
 *   KILL()                     once, at the host's end; later calls do nothing
 *   WinClaMCH()                the window "Saldos y Movimientos Contables", on the database the
 *                              host opened for the signed-on user; returns when the user leaves
 *                              it. It needs the host's Qt application, or makes one
 *   RptSACp()                  the report "Balance de Prueba" on the criteria and report values
 *                              the window left (it is the window's to call): the destination
 *                              dialog, then the preview or the chosen output
 *   RptAux(), RptMCH()          the reports "Auxiliares" and "Mov. Contable", likewise
 *   RptPyG()                   the income statements ("Estado de Resultados Mensual" and
 *                              "Acumulado", "Presupuesto PyG Mensual" and "Acumulado", as the
 *                              library's report value names), likewise
 *   RptMCHMLC(), RptCbtMCH(), RptCbtDMCH()
 *                              the reports "Mov. de Suministros", "Mov. por Comprobante" and
 *                              "Mov. por Comprobante/Docto", likewise
 *   RptRetCUE(), RptRetPRO()    the withholding reports "Retenciones por Cuenta" and
 *                              "Retenciones por Tercero", likewise
 *   RptSACm(), RptBalance()     the books "Mayor y Balances" and "Balance General", likewise
 *   RptSacPRO(), RptAuxAcum()   the reports "Saldos por Tercero" and "Auxiliar Acumulado", likewise
 *   RptPGMDm(), RptPGMDcm(), RptPGMDca(), RptPGMDacm(), RptPGMDbp()
 *                              the budget reports "Presupuesto Mensual", "Presupuesto
 *                              Comparativo Mes", "Presupuesto Comparativo Anual", "Presupuesto
 *                              Acumulado" and "Presupuesto Balance", likewise
 *   Cuadre(pdf)                "Cuadre" of the signed-on company over every period: whether its
 *                              vouchers, months, stored balances, chart, balance sheet, closing
 *                              and codes agree. Its report goes to the preview, or to the PDF
 *                              file `pdf` when that is not NULL. Returns 0 when every check
 *                              passed, 1 when one found something, -1 when it could not run (no
 *                              database, a read that failed, the PDF not written; the reason is
 *                              shown)
 *   brnx6_report_incomplete()  1 when reading the data of the last of these reports failed or
 *                              broke off (the driver's message was shown, its preview is titled
 *                              incomplete and none of its files was written), else 0
 *   CrearQSAC()                 builds the working sets of the report named in the library's
 *                              report value from the criteria, as the reports do first
 *   CrearQSAC_NEW(), CrearQSAC_COPY()
 *                              its two variants: debits and credits rebuilt from the movement
 *                              lines, and the plain copy of the balances
 *   VerRefSAC()                the break key and its description of the work record REF
 *
 * The windows of the selection protocol: the host sets the shared request flag to 4 (select),
 * primes the key fields of the window's table record, calls the window and reads the shared
 * response flag when it returns: 1 (completed) when the user chose, the choice then in the
 * record; 2 (cancelled) otherwise. The flags and records are those of the C++ interface
 * (brnx6::Process::state.flags and ::records).
 *
 *   FrmClaMCH()                "Asignar Clasificacion" on the criteria queue's record buffer (the
 *                              row to edit); accepting writes the row back into the queue
 *   SlcMCP(DTO)                "Movimientos Diarios" on the voucher type and period of DTO, which
 *                              the window may change; the chosen voucher and its current line in
 *                              the records MCP and MCH
 *   SlcCPCano()                "Selecionar Año": the chosen year in GLO:ANO
 *   SlcIDF()                   "Consulta de Reporte": the chosen report definition in record IFC
 *   SlcCBTN()                  "Consecutivos del Comprobante" on GLO:ANO, GLO:MES and
 *                              GLO:COMPROBANTE: the chosen consecutive in record CBTN
 *   FrameMCH()                 the frame "Caption", until it is closed
 *
 * The entry points never let an exception out: a failure is shown through the library's
 * user interface. */
#ifndef BRNX6_H
#define BRNX6_H

#ifdef __cplusplus
extern "C" {
#endif

#define BRNX6_EXPORT __attribute__((visibility("default")))

/* The group parameter of SlcMCP: a voucher type and an accounting period ("202503"), each a
 * text of UTF-8 bytes ended by a zero byte. */
typedef struct Brnx6DTO {
  char COMPROBANTE[21];
  char PERIODO[12];
} Brnx6DTO;

BRNX6_EXPORT void INIT(void* errors, void* preferences);
BRNX6_EXPORT void KILL(void);
BRNX6_EXPORT void WinClaMCH(void);
BRNX6_EXPORT void RptSACp(void);
BRNX6_EXPORT void RptAux(void);
BRNX6_EXPORT void RptMCH(void);
BRNX6_EXPORT void RptPyG(void);
BRNX6_EXPORT void RptMCHMLC(void);
BRNX6_EXPORT void RptCbtMCH(void);
BRNX6_EXPORT void RptCbtDMCH(void);
BRNX6_EXPORT void RptRetCUE(void);
BRNX6_EXPORT void RptRetPRO(void);
BRNX6_EXPORT void RptSACm(void);
BRNX6_EXPORT void RptBalance(void);
BRNX6_EXPORT void RptSacPRO(void);
BRNX6_EXPORT void RptAuxAcum(void);
BRNX6_EXPORT void RptPGMDm(void);
BRNX6_EXPORT void RptPGMDcm(void);
BRNX6_EXPORT void RptPGMDca(void);
BRNX6_EXPORT void RptPGMDacm(void);
BRNX6_EXPORT void RptPGMDbp(void);
BRNX6_EXPORT void CrearQSAC(void);
BRNX6_EXPORT void CrearQSAC_NEW(void);
BRNX6_EXPORT void CrearQSAC_COPY(void);
BRNX6_EXPORT void VerRefSAC(void);
BRNX6_EXPORT void FrmClaMCH(void);
BRNX6_EXPORT void SlcMCP(Brnx6DTO* DTO);
BRNX6_EXPORT void SlcCPCano(void);
BRNX6_EXPORT void SlcIDF(void);
BRNX6_EXPORT void SlcCBTN(void);
BRNX6_EXPORT void FrameMCH(void);
BRNX6_EXPORT int brnx6_report_incomplete(void);
BRNX6_EXPORT int Cuadre(const char* pdf);

#ifdef __cplusplus
}
#endif

#endif
