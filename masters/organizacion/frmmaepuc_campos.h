#pragma once
// The columns of mae_puc that FRMMAEPUC shows and saves through one control
// each, shared by its display and its save. Nature, group, section, level,
// the lists and the exogenous option are the form's own.

namespace teskal::masters::puc {

struct Campo {
  const char* columna;
  const char* control;
};

// Check boxes, 0 or 1; "Caja" and "Banco" come before the boxes they allow.
inline constexpr Campo kBanderas[] = {
    {"puc_tipo_caja", "Chk-Tipo-Caja"},
    {"puc_tipo_cajapag", "Chk-Tipo-Cajapag"},
    {"puc_tipo_banco", "Chk-Tipo-Banco"},
    {"puc_tipo_bancorec", "Chk-Tipo-Bancorec"},
    {"puc_tipo_fpago", "Chk-Tipo-FPago"},
    {"puc_tipo_inv", "Chk-Tipo-Inv"},
    {"puc_tipo_cxc", "Chk-Tipo-CxC"},
    {"puc_tipo_cxp", "Chk-Tipo-CxP"},
    {"puc_tipo_aji", "Chk-Tipo-Aju"},
    {"puc_tipo_impuesto", "Chk-Tipo-Imp"},
    {"puc_tipo_baserf", "Chk-Tipo-BaseRF"},
    {"puc_tipo_utilidad", "Chk-Tipo-Util"},
    {"puc_tipo_perdida", "Chk-Tipo-Perd"},
    {"puc_tipo_interes", "Chk-Tipo-Int"},
    {"puc_tipo_interesm", "Chk-Tipo-Intm"},
    {"puc_tipo_interesd", "Chk-Tipo-Intd"},
    {"puc_tipo_desc", "Chk-Tipo-desc"},
    {"puc_tipo_flete", "Chk-Tipo-Fle"},
    {"puc_tipo_antc", "Chk-Tipo-Antc"},
    {"puc_ter", "Chk-info-Ter"},
    {"puc_suc", "Chk-Info-Suc"},
    {"puc_cen", "Chk-Info-Cen"},
    {"puc_proy", "Chk-Info-Proy"},
    {"puc_doc", "Chk-Info-Doc"},
    {"puc_bp", "Chk-Info-BP"},
    {"puc_ter_iyb", "Chk-info-Terib"},
    {"puc_uno", "Chk-Cierra"},
    {"puc_siaji", "Chk-Ajustar"},
};

// Texts, as typed.
inline constexpr Campo kTextos[] = {
    {"puc_nom", "TXT-NOM"},          {"puc_ctbnalniif", "TxtPucNalNIIF"},
    {"puc_formato", "TxtPlantilla"}, {"puc_ctadeb", "TxtCtaDeb"},
    {"puc_ctacre", "TxtCtaCre"},     {"puc_cta_saldo", "TxtCtaSaldo"},
};

// Unsigned numbers: the digits the column keeps before and after the point.
struct Numero {
  const char* columna;
  const char* control;
  int enteros;
  int decimales;
};
inline constexpr Numero kNumeros[] = {
    {"puc_nit", "TxtNitCierre", 14, 0},
    {"puc_base", "TxtTopeRF", 12, 0},
    {"puc_por", "TxtPorRf", 3, 3},
    {"puc_proxcheque", "TxtProxCheq", 10, 0},
};

}  // namespace teskal::masters::puc
