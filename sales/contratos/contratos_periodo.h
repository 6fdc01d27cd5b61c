#pragma once
// What the rental and service contract forms (the monthly readings and the
// invoicing of a period) share: the general box with the contract, the year
// and the month, and the period the form opens on.
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/types.h"

namespace teskal::sales::contratos {

// Where each piece of the general box goes: its frame, the contract list,
// the year box and the month list, each with its label.
struct Disposicion {
  forms::Rect marco;
  forms::Rect etiquetaContrato, contrato;
  forms::Rect etiquetaAno, ano;
  forms::Rect etiquetaMes, mes;
  forms::Rect fecha;  // the hidden date the period is taken from
};

// "Información General": Cbocontrato, TXTANO and CboMes laid out by `d`.
void informacionGeneral(forms::Form& f, const Disposicion& d);

// The twelve months in CboMes and today's year and month chosen; today's date.
forms::Date periodoDeHoy(forms::Form& f);

}  // namespace teskal::sales::contratos
