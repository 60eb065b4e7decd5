// Three users added to the demo company for the sign-on checks: one no longer active, one who may
// sign on to company "01" only, and one without any right on the library's procedures.
#pragma once

#include <gtest/gtest.h>

#include "runtime/sql/connection.h"

namespace brnx6::testing {

inline void addSignOnUsers(WritableConnection& db) {
  ASSERT_TRUE(
      db.run("INSERT INTO USR (USUARIO, NOMBRE, GRUPO, ESTADO) VALUES"
             " ('RETIRADO', 'Usuario retirado', 'CONS', 'I'),"
             " ('SUCURSAL', 'Usuario de una compañía', 'CONS', 'A'),"
             " ('SINPERMISO', 'Usuario sin derechos', 'CONS', 'A');"
             "INSERT INTO USC (USUARIO, COMPANIA) VALUES ('RETIRADO', '01'), ('SUCURSAL', '01'),"
             " ('SINPERMISO', '01');"))
      << db.lastError();
}

}  // namespace brnx6::testing
