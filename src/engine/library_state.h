// Everything the library keeps between calls: the host's values and the report parameters, the
// criteria queue, the working sets, the lookup caches and the break-key work record.
//
// The exported procedures work on the process's instance; a test or a batch run makes its own, so
// two reports can be built at once in two instances. Every row lives in its instance's queues.
#pragma once

#include <string>

#include "engine/working_sets.h"
#include "runtime/queue.h"
#include "runtime/sql/connection.h"
#include "runtime/text.h"
#include "runtime/ui.h"
#include "shell/globals.h"

namespace brnx6 {

struct LibraryState {
  Globals GLO;
  Zul ZUL;
  SharedFlags flags;

  // Filled by the parameter window from the criteria catalogue; read by the engine.
  Queue<QCLRow> QCL;

  // The working sets, rebuilt by every build.
  Queue<QSACRow> QSAC;
  // The last build left QSAC's openings 0 (runMonthBalances): budgetOpeningOf gives a row's.
  bool openingsLeftOut = false;
  Queue<QSAC2Row> QSAC2;
  Queue<QSACIRow> QSACI;
  Queue<QMCHRow> QMCH;
  Queue<QPGMDRow> QPGMD;
  Queue<QREFRow> QREF;
  Queue<QPRORow> QPRO;
  Queue<QPRO2Row> QPRO2;
  Queue<QCBTRow> QCBT;
  Queue<QDOCRow> QDOC;

  // The summary accounts of the chart, loaded by the parameter window and kept across reports.
  Queue<QCUERow> QCUE;
  // The withholding reports' account totals: per account and key ("Retenciones por Cuenta"), or
  // per account, third party and key ("Retenciones por Tercero"). A set of its own, so that a
  // withholding report never takes the chart's names from the reports run after it.
  Queue<QCUERow> QCUERET;

  // Lookup caches, kept across builds.
  Queue<QCUZRow> QCUZ;
  Queue<QCUIRow> QCUI;
  Queue<QGDTSRow> QGDTS;
  Queue<QGDTXRow> QGDTX;
  Queue<QGDTRRow> QGDTR;

  REFRow REF;

  // The services a build uses, set by the host (or a test) before the first build; the state does
  // not own them. A build needs both the database and the user interface.
  SqlConnection* accounting = nullptr;  // the company's accounting database, read-only
  UserInterface* ui = nullptr;          // message boxes, the clipboard and the periodic yield
  std::string traceFile;                // path of the trace file RRU; empty: nothing is traced

  // The period criterion is written on the year and month columns, so that the engine ranges
  // over the period index instead of reading every line of the company. Off, it is written as
  // the criterion states it, on year and month joined as text: only to compare the two.
  bool periodOnIndex = true;

  // The movement listings and the detailed ledgers read only the columns they use, check each
  // line's account and voucher type against the company's chart and voucher types read once, and
  // leave the order of the lines to the build's own sort, which ends with the lines' voucher
  // consecutive and entry, so that it orders them all as the database would. Off, they send the
  // statement of every column, joined and ordered by the database: only to compare the two.
  bool leanMovements = true;

  // The final orders of the movement and balance sets, as comma-separated field lists that the
  // builders extend during a build ("QMCH:CUENTA,QMCH:FECHACTABLE").
  CString<10040> movementOrder;
  CString<10040> balanceOrder;

  // The start of every build: frees the sets a build fills, empties both orders and forgets the
  // period, so that nothing of the previous build survives. The criteria, the account set and the
  // lookup caches are kept.
  void resetWorkingSets() {
    QMCH.free();
    QSAC.free();
    QREF.free();
    QPRO.free();
    QPRO2.free();
    QCBT.free();
    QDOC.free();
    QSACI.free();
    QPGMD.free();
    QCUERET.free();
    movementOrder.clear();
    balanceOrder.clear();
    GLO.ANO_I.clear();
    GLO.MES_I.clear();
    GLO.ANO_F.clear();
    GLO.MES_F.clear();
  }

  // What the parameter window does when it opens and closes: everything above, and the roll-up
  // set, the account set, the lookup caches and the criteria queue freed as well.
  void resetAllQueues() {
    resetWorkingSets();
    QSAC2.free();
    QCUE.free();
    QCUZ.free();
    QCUI.free();
    QGDTS.free();
    QGDTX.free();
    QGDTR.free();
    QCL.free();
  }
};

}  // namespace brnx6
