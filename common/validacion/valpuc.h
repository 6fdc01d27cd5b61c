#pragma once
// Check of an account code against the chart of accounts of one company and
// year (see common/validacion/validacion.h for the flag, message and result rules).
//
// The code is looked up normalised: blanks removed, the rest left-aligned and
// filled with '0' to 20 ('1 1 05' and '1105' look up '1105' + sixteen '0').
//   "MOV": the account exists and takes postings (not a major account); the
//          result is the account's record.
//   "MAE": a new account, typed as groups of digits separated by blanks (one
//          group of 1 to 5 digits per level), is free, its previous level
//          exists as a major account, and its level distribution agrees with
//          the accounts already under that level; the result is the previous
//          level's record.
// `grupo` receives the group (`puc_gru`) of the last account read by code,
// whatever the outcome.

#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/records/records.h"

struct CUENTA_VAL_T : teskal::records::Record<CUENTA_VAL_T> {
  teskal::records::Text<1> puc_nat;
  teskal::records::Text<1> puc_ma;  // "M": major account
  teskal::records::Digits<1> puc_ter;
  teskal::records::Digits<1> puc_suc;
  teskal::records::Digits<1> puc_cen;
  teskal::records::Digits<1> puc_proy;
  teskal::records::Digits<1> puc_doc;
  teskal::records::Digits<1> puc_bp;
  teskal::records::Digits<1> puc_tipo_banco;
  teskal::records::Text<100> puc_nom;
  teskal::records::Digits<6> puc_por;  // 3 implied decimals
  teskal::records::Digits<14> puc_base;
  teskal::records::Digits<1> puc_tipo_impuesto;
  teskal::records::Text<20> puc_tipoimp;
  teskal::records::Text<350> resto;
};
static_assert(teskal::records::widthOf<CUENTA_VAL_T>() == 500);

void VALPUC(const teskal::records::Text<3>& modo, const teskal::records::Text<200>& conexion,
            const teskal::records::Digits<9>& empresa, const teskal::records::Text<4>& ano,
            const teskal::records::Text<20>& cuenta, teskal::records::Text<1>& grupo,
            CUENTA_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);

// The same check on a connection the caller holds open (the text form opens
// one of its own for the call): a caller checking many accounts in a row.
void VALPUC(const teskal::records::Text<3>& modo, teskal::data::Connection& conn,
            const teskal::records::Digits<9>& empresa, const teskal::records::Text<4>& ano,
            const teskal::records::Text<20>& cuenta, teskal::records::Text<1>& grupo,
            CUENTA_VAL_T& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);
