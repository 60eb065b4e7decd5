// Classification indexes of accounts ("Auxiliar Acumulado"): each account may name, with priority
// 1 in QCUI, the dimension by which its lines are subtotalled ("Ccosto", "Tercero" ...). The
// builders take the row's code in that dimension and the code's name.
#pragma once

#include <string>
#include <string_view>

#include "engine/build.h"

namespace brnx6 {

// The account's index of priority 1 for the company, or nothing (an empty text).
std::string indexOfAccount(Build& build, std::string_view cuenta);

// Position of the index's dimension among the eleven dimension columns of a row, in the order of
// rows.h (0 location, 1 cost centre, 2 third party, ... 10 project), compared without regard to
// case; -1 for "Division", "Nivel", "Subdivision" and any other name, whose code is empty.
int indexDimension(std::string_view indice);

// The name of an index code: the third party's name from QPRO for "Tercero" (empty when absent),
// else the code's description in the dimension caches, or `fallback` when there is none.
std::string indexCodeName(Build& build, std::string_view indice, std::string_view code,
                          std::string_view fallback);

}  // namespace brnx6
