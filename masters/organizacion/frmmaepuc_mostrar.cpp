// FRMMAEPUC: the display of a stored account.
#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/session_records.h"
#include "masters/organizacion/frmmaepuc.h"
#include "masters/organizacion/frmmaepuc_campos.h"
#include "platform/data/db_error.h"

using namespace teskal;
using namespace masters::puc;

namespace {
// Selects the item with that hidden code; with none, the selection stays.
void elegirOculto(forms::ItemList& lista, const std::string& codigo) {
  if (const int i = lista.findCode(codigo); i >= 0) lista.setListIndex(i);
}
}  // namespace

// Reads one row by company, year and entrada_.codigo, then fills the controls from it. With no row
// the whole block is skipped and mostrada_ stays false, so SALVAR_REGISTRO goes by the code box as
// for a new account.
void FRMMAEPUC::MOSTRAR_REGISTRO() {
  // A failure names the step in force: the recordset's, or the column about
  // to be read.
  common::DbStep paso;
  try {
    paso("Crea RS");
    data::Recordset rs;
    // The name is noted before the read, so a column that can't be read is reported under its own
    // name.
    auto col = [&](const char* nombre) {
      paso(nombre);
      return rs[nombre];
    };
    paso("Abre RS");
    // The code handed over goes through codigoGuardado first: "11 05 05" is looked up as
    // 11050500000000000000.
    rs.open(conexion_,
            "SELECT teskalmskcod(puc_cod, puc_desc) AS msk_cod, mae_puc.* FROM mae_puc "
            "WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
            {linkageEmpresa().codigo.value(), linkagePucAno().ano.value(),
             codigoGuardado(entrada_.codigo)});
    if (!rs.eof()) {
      paso("Lee Primer Registro");
      rs.moveFirst();
      // pucCod_, pucDesc_ and pucNomNiif_ have no control that holds them whole; SALVAR_REGISTRO
      // writes them back from here.
      const std::string mskCod = col("msk_cod").str();
      pucCod_ = col("puc_cod").str();
      pucDesc_ = col("puc_desc").str();
      pucNomNiif_ = col("puc_nom_niif").str();
      // Any nature but "Deb" shows as credit. Group and level fall back in the same way, to OptOrd
      // and OptAux.
      option(col("puc_nat").str() == "Deb" ? "OptDeb" : "OptCre").setValue(true);
      const std::string gru = col("puc_gru").str();
      option(gru == "Bal" ? "OptBal" : gru == "GyP" ? "OptGyP" : "OptOrd").setValue(true);
      const std::string gyp = col("puc_grugyp").str();
      if (gyp == "Bru" || gyp == "Ope" || gyp == "Net") {
        option(gyp == "Bru" ? "OptRbru" : gyp == "Ope" ? "OptROp" : "OptRNet").setValue(true);
      } else {
        for (const char* n : {"OptRbru", "OptROp", "OptRNet"}) option(n).setValue(false);
      }
      option(col("puc_ma").str() == "May" ? "OptMay" : "OptAux").setValue(true);

      auto& codigo = text("TXT-COD");
      codigo.setText(mskCod);
      for (const Campo& c : kTextos) text(c.control).setText(col(c.columna).str());
      // Read-only is also what makes salidaCodigo return at once, so a shown account is not
      // checked as a new one.
      codigo.setReadOnly(true);
      codigo.setTabStop(false);
      text("TXT-NOM").setFocus();

      // Both are read ahead of the loop because they decide whether a dependent box is filled. A
      // row with puc_tipo_caja 0 and puc_tipo_cajapag 1 leaves Chk-Tipo-Cajapag as it was on
      // opening.
      const bool caja = col("puc_tipo_caja").int64() != 0;
      const bool banco = col("puc_tipo_banco").int64() != 0;
      for (const Campo& c : kBanderas) {
        const std::string_view n(c.control);
        if (n == "Chk-Tipo-Cajapag" && !caja) continue;
        if (n == "Chk-Tipo-Bancorec" && !banco) continue;
        check(c.control).setValue(col(c.columna).int64() ? 1 : 0);
      }
      for (const Numero& n : kNumeros) text(n.control).setValue(col(n.columna).decimal());

      elegirOculto(combo("CboImpuesto"), records::Text<11>(col("puc_tipoimp").str()).trimmed());
      common::seleccionarItem(combo("CboExoFormato"), 1, 4, col("puc_exoformato").str());
      common::seleccionarItem(combo("CboExoConcepto"), 1, 4, col("puc_exoconcepto").str());
      common::seleccionarItem(combo("CboExoValor"), 200, 1, col("puc_exovalor").str());
      for (const char* n : {"puc_300", "puc_350"}) {
        // The line number and the blanks after it.
        const std::string renglon = renglonItem(col(n).int64()) + "  ";
        common::seleccionarItem(combo(std::string_view(n) == "puc_300" ? "Cbo300" : "Cbo350"), 1,
                                renglon.size(), renglon);
      }
      // Any other stored value leaves the three buttons as they are.
      const std::string acumula = col("puc_exotipoacum").str();
      if (acumula == "D") option("OptValDeb").setValue(true);
      if (acumula == "C") option("OptValCre").setValue(true);
      if (acumula == "T") option("OptValSF").setValue(true);

      codigo.setBackColor(label("LBL-COD").backColor());
      // Run after the boxes hold their stored ticks, since both panels follow them.
      SEGUN_TIPO_BANCO();
      SEGUN_TIPO_IMPUESTO();
      // From here on a save uses the stored key and mask, not the text of the code box.
      mostrada_ = true;
    }
    paso("Cierra RS");
    rs.close();
  } catch (const data::DbError& e) {
    paso.report(e);
  }
}
