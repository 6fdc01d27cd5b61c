// A captured line of the invoice: shown, loaded back for a change, changed
// and removed.
#include <algorithm>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloCambio = "Teskal - Valida Modificación de Registros en Inventario";
constexpr const char* kTituloRetiro = "Teskal - Valida Retiro de Productos";

long long entero(const std::string& s) { return Decimal::parse(s).value_or(0).toInt64(); }

}  // namespace

void FRMFACTURA::MOSTRAR_DATOS_DETALLE() {
  Grid& g = grid("TABMOV");
  const int r = g.row();
  if (st.agregando || r <= 0) return;
  soltarRetenida();  // the entry now shows a stored line
  label("LblRow").setCaption(std::to_string(r));
  label("LblIdDet").setCaption(g.textMatrix(r, 16));
  recordarLinea(r);
  // The travel invoice's current product becomes the row's, for the price
  // list among others.
  if (viajes()) st.codigoArticulo = records::Text<20>(g.textMatrix(r, 1)).str();
  data::Recordset rs(
      conexion(),
      "SELECT art_nombre, art_proyectos FROM mae_productos WHERE empresa = ? AND "
      "art_codigo = ?",
      {static_cast<long long>(linkageEmpresa().codigo.value()), g.textMatrix(r, 1).substr(0, 20)});
  if (rs.eof()) {
    label("LblNomArt").setCaption("** No Existe Producto **");
  } else {
    label("LblNomArt").setCaption(rs["art_nombre"].str());
    // The line's product is now the one last looked up: its projects flag
    // decides "Ver/Modificar Proyectos".
    text("Txtsiproy").setText(std::to_string(rs["art_proyectos"].int64()));
  }
  const long long bodega = g.value(r, 6).abs().toInt64() % 10000;
  if (bodega == 0) {
    label("LblNomBod").setCaption({});
    return;
  }
  data::Recordset b(conexion(), "SELECT nombre FROM mae_bodegas WHERE empresa = ? AND cod = ?",
                    {static_cast<long long>(linkageEmpresa().codigo.value()), bodega});
  label("LblNomBod").setCaption(b.eof() ? "** No Existe Bodega **" : b["nombre"].str());
}

// The line's product check (VALART "INV"): its answer in `resultado`; false
// when it refused.
bool FRMFACTURA::articuloDeLinea(const std::string& codigo, std::string& resultado) {
  auto leer = [&] {
    records::Text<20> cod(codigo);
    records::Text<500> r;
    records::Text<1> valido("S");
    VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, cod, r, valido, st.mensaje);
    return std::pair{r.str(), valido.str() != "N"};
  };
  if (!st.distribuyendo) {
    auto [r, valido] = leer();
    resultado = std::move(r);
    return valido;
  }
  auto i = st.reparto.productos.find(codigo);
  if (i == st.reparto.productos.end()) i = st.reparto.productos.emplace(codigo, leer()).first;
  resultado = i->second.first;
  return i->second.second;
}

// The warehouse's check into st.bodega; false when it refused.
bool FRMFACTURA::bodegaDeLinea(unsigned bodega) {
  auto leer = [&] {
    records::Digits<4> codigo;
    codigo = bodega;
    st.bodega.usuario = linkageUsuario().usuario;
    st.bodega.tipo_usuario = linkageUsuario().tipo;
    records::Text<1> valido("S");
    VALBOD(records::Text<3>("MOV"), conexion_, linkageEmpresa().codigo, codigo, st.bodega, valido,
           st.mensaje);
    return valido.str() != "N";
  };
  if (!st.distribuyendo) return leer();
  auto i = st.reparto.bodegas.find(bodega);
  if (i == st.reparto.bodegas.end()) {
    const bool valido = leer();
    i = st.reparto.bodegas.emplace(bodega, std::pair{st.bodega, valido}).first;
  }
  st.bodega = i->second.first;
  return i->second.second;
}

void FRMFACTURA::MOSTRAR_CAMPOS_ROW() {
  const int r = static_cast<int>(entero(label("LblRow").caption()));
  label("LblRowEdit").setCaption(std::to_string(r));
  Grid& g = grid("TABMOV");
  if (r <= 0 || r >= g.rows()) {
    msgBox("Debe seleccionar un registro de la lista", "Teskal - Valida Modificación de Registros",
           mb::kCritical);
    g.setFocus();
    return;
  }
  llenarEntradaDeFila(r);
  button("CMDADD").setEnabled(false);
  button("CMDRET").setEnabled(false);
  button("CMDMOD").setEnabled(true);
  g.setEnabled(false);
  label("LblIdDet").setCaption(std::to_string(g.value(r, 16).toInt64()));
}

// MnuCV: the previous line, the grid's last, into the entry boxes as a shown
// line fills them, to be added again or retyped; no line is being changed.
void FRMFACTURA::copiarDatoAnterior() {
  const Grid& g = grid("TABMOV");
  if (g.rows() < 2) return;
  soltarRetenida();  // the entry now shows a stored line
  const int r = g.rows() - 1;
  llenarEntradaDeFila(r);
  // The discount lock is the line's own mark, not the one a product typed
  // since left, which the added line's mark would take.
  for (const char* n : {"TxtPorDesc", "TxtValDesc"}) text(n).setReadOnly(!g.value(r, 23).isZero());
}

// MnuCZ: the header's project into the line's; the line's concept is the
// product's, as its check left it.
void FRMFACTURA::copiarDatoCabecera() {
  if (text("TxtProydet").enabled()) text("TxtProydet").setText(text("TxtProy").text());
}

void FRMFACTURA::llenarEntradaDeFila(int r) {
  Grid& g = grid("TABMOV");
  // The product and warehouse of this line, not of the last one validated:
  // its discount maximum, fixed cost and stock control are what count.
  const std::string campo = st.campo;
  std::string resultado;
  st.codigoArticulo = records::Text<20>(g.textMatrix(r, 1)).str();  // the line now edited
  if (articuloDeLinea(g.textMatrix(r, 1), resultado)) {
    st.articulo.assign(resultado);
    text("Txtsiproy").setText(std::to_string(st.articulo.art_proyectos.value()));
  }
  st.articulo.art_inc_iva = static_cast<unsigned>(g.value(r, 20).abs().toInt64() % 10);
  st.articulo.art_inc_ico = static_cast<unsigned>(g.value(r, 22).abs().toInt64() % 10);
  st.articulo.ico_puc_gen = g.textMatrix(r, 21);
  // The travel invoice takes the row's reference weight back.
  if (viajes()) common::detail::setImplied(st.articulo.art_peso, g.value(r, 25).abs(), 4);
  records::Digits<4> bodega;
  bodega = static_cast<unsigned>(g.value(r, 6).abs().toInt64() % 10000);
  st.bodegaOfrecida = bodega.value();
  if (!bodegaDeLinea(bodega.value())) st.bodega.controlinv = 0u;
  st.campo = campo;

  recordarLinea(r);
  text("TxtCod").setText(g.textMatrix(r, 1));
  text("TxtTipo").setText(std::to_string(g.value(r, 2).toInt64()));
  text("TxtSerie").setText(std::to_string(g.value(r, 3).toInt64()));
  text("TxtLote").setText(std::to_string(g.value(r, 4).toInt64()));
  text("TxtCantidad").setText(g.value(r, 5).truncate(4).toString(4));
  // The travel invoice shows the unit value with its four decimals in both.
  const int decimalesValor = viajes() ? 4 : 2;
  text("TxtValUni").setText(g.value(r, 7).abs().truncate(decimalesValor).toString(decimalesValor));
  text("TxtValUni4").setText(g.value(r, 7).abs().truncate(4).toString(4));
  text("TxtCodIva").setText(g.textMatrix(r, 8));
  text("TxtPorIva").setText(g.value(r, 9).abs().truncate(2).toString(2));
  text("TxtCodIco").setText(g.textMatrix(r, 10));
  text("TxtPorIco").setText(g.value(r, 11).abs().truncate(2).toString(2));
  text("TxtValor").setText(g.value(r, 12).truncate(2).toString(2));
  text("TxtPorDesc").setText(porcentajeEditado(g.value(r, 13).abs().truncate(4)));
  text("TxtValDesc").setText(g.value(r, 14).abs().truncate(2).toString(2));
  text("TxtBod").setText(std::to_string(bodega.value()));
  // As the product check leaves it: a warehouse only for a product that keeps stock.
  text("TxtBod").setEnabled(g.value(r, 2).toInt64() != 0);
  text("TxtConc").setText(g.textMatrix(r, 15));
  text("TxtCosUni").setText(g.value(r, 18).abs().truncate(2).toString(2));
  lkPesoProducto().peso = g.value(r, 24).abs();
}

void FRMFACTURA::MODIFICAR_REGISTRO() {
  if (!button("CMDMOD").enabled()) return;
  const long long idDet = entero(label("LblIdDet").caption());
  const int r = static_cast<int>(entero(label("LblRowEdit").caption()));
  if (viajes()) grid("TABMOV").setRow(r);
  RETIRAR_DE_TABCTB();
  TOTALIZAR_COMPROBANTE();
  // A change that stops leaves the line as it was: on the travel invoice its
  // old share goes back into the preview, which always matches the work rows.
  bool hecho = false;
  struct Reponer {
    FRMFACTURA& f;
    const bool& hecho;
    int fila;
    ~Reponer() {
      if (hecho || !f.viajes()) return;
      f.sumarAporte(fila, false, Cuentas::DeSuAlta);
      f.TOTALIZAR_COMPROBANTE();
    }
  } reponer{*this, hecho, r};
  linea::FilaTmp f;
  if (!chequearLinea(true, f)) return;
  std::string claveSerie, claveLote;
  auto abandonar = [&] {
    linea::descartarSeleccion(conexion(), claveSerie);
    linea::descartarSeleccion(conexion(), claveLote);
  };
  if (!seriesYLotesDeCambio(f, idDet, claveSerie, claveLote)) return;
  if (viajes()) totalizarLineaViajes(f);
  try {
    linea::modificar(conexion(), tmpId(), idDet, f, claveSerie, claveLote);
  } catch (const data::DbError& e) {
    abandonar();
    common::reportDbError("MODIFICAR-REGISTRO", e);
    return;
  }
  hecho = true;
  grid("TABMOV").setRow(r);
  escribirFila(r, f, idDet, false);
  if (viajes()) ADICIONAR_A_TABCTB();
  TOTALIZAR_COMPROBANTE();
  limpiarEntrada(true);
  st.agregando = false;
}

bool FRMFACTURA::seriesYLotesDeCambio(const linea::FilaTmp& f, long long idDet,
                                      std::string& claveSerie, std::string& claveLote) {
  if (f.ser == 1 && (!captura::marcaConInventario(f, true, kTituloCambio) ||
                     !pedirSeleccion(true, f, idDet, kTituloCambio, claveSerie)))
    return false;
  if (f.lot == 1 && (!captura::marcaConInventario(f, false, kTituloCambio) ||
                     !pedirSeleccion(false, f, idDet, kTituloCambio, claveLote))) {
    linea::descartarSeleccion(conexion(), claveSerie);
    linea::descartarSeleccion(conexion(), claveLote);
    claveSerie.clear();
    claveLote.clear();
    return false;
  }
  return true;
}

void FRMFACTURA::ELIMINAR_REGISTRO_TABMOV() {
  Grid& g = grid("TABMOV");
  int r = g.row();
  // The title row's cell too: the label then names no line, and the
  // procedures that read it later take none.
  if (r >= 0 && r < g.rows()) label("LblIdDet").setCaption(g.textMatrix(r, 16));
  const bool linea = r > 0 && r < g.rows();
  const long long idDet = linea ? g.value(r, 16).toInt64() : 0;
  if (idDet == 0) {
    msgBox("Debe seleccionar un registro para eliminar", kTituloRetiro, mb::kCritical | mb::kYesNo);
    return;
  }
  if (msgBox("Está seguro de eliminar el registro ?", kTituloRetiro, mb::kQuestion | mb::kYesNo) ==
      mb::kNo)
    return;
  try {
    linea::eliminar(conexion(), tmpId(), idDet);
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-REGISTRO", e);
    return;
  }
  // The group's save marks every line it handed over: without this one it
  // would mark goods the invoice does not bill.
  if (std::find(st.lineasGrupo.begin(), st.lineasGrupo.end(), idDet) != st.lineasGrupo.end())
    st.grupoIncompleto = true;
  // The travel invoice totals its preview without the line's share, then
  // takes the row out of the grid.
  if (viajes()) {
    RETIRAR_DE_TABCTB();
    TOTALIZAR_COMPROBANTE();
    g.removeRow(r);
  } else {
    g.removeRow(r);
    TOTALIZAR_COMPROBANTE();
  }
  label("LblRow").setCaption({});
  label("LblRowEdit").setCaption({});
  // The travel invoice leaves the focus where it is.
  if (!viajes()) text("TxtCod").setFocus();
}

}  // namespace teskal::sales
