#pragma once
// The tax profile of one company, read from its row of `empresas`.

#include "platform/records/records.h"

// The caller's 500-character profile record; only the first 24 characters
// carry anything.
struct PERFIL_EMPRESA_T : teskal::records::Record<PERFIL_EMPRESA_T> {
  teskal::records::Text<18> nit;
  teskal::records::Text<1> dv;
  teskal::records::Text<1> reg_iva;
  teskal::records::Text<1> agente_ret;  // "1": the company withholds from its suppliers
  teskal::records::Text<1> granc;       // "1": large taxpayer
  teskal::records::Text<1> autoret;
  teskal::records::Text<1> resp_ica;
  teskal::records::Text<476> resto;
};
static_assert(teskal::records::widthOf<PERFIL_EMPRESA_T>() == 500);

// Fills `perfil` from the row of company `empresa`, opening a connection of
// its own with `conexion`. A missing company, or a connection or query that
// fails, leaves the record blank, never another company's profile.
void DATEMP(const teskal::records::Text<200>& conexion, const teskal::records::Digits<9>& empresa,
            PERFIL_EMPRESA_T& perfil);
