// The desk's voucher-type list, its document list and the two grid layouts.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "einvoice/frmfe.h"
#include "einvoice/texto.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

// One voucher type's entry: code 1-5, "|" at 7, the name's first 60
// characters from 9, the kind at 100 and the prefix at 101-105.
std::string entrada(const std::string& codigo, const std::string& nombre, char tipo,
                    const std::string& prefijo) {
  std::u32string e(105, U' ');
  auto poner = [&e](std::size_t desde, std::string_view texto, std::size_t ancho) {
    const std::u32string t = records::decodeUtf8(texto);
    for (std::size_t i = 0; i < t.size() && i < ancho; ++i) e[desde - 1 + i] = t[i];
  };
  poner(1, codigo, 5);
  e[6] = U'|';
  poner(9, nombre, 60);
  e[99] = static_cast<char32_t>(tipo);
  poner(101, prefijo, 5);
  return records::encodeUtf8(e);
}

// What the list shows of that entry: "code | name", the name as the entry
// keeps it; the kind and the prefix stay in the entry, out of sight.
std::string nombreEntrada(const std::string& codigo, const std::string& nombre) {
  return common::sinBlancosFinales(entrada(codigo, nombre, ' ', ""));
}

// A layout's header captions, then the columns it shows and hides, each
// setting on its own.
struct Titulo {
  int col;
  const char* texto;
};

constexpr Titulo kTitulosEmitidos[] = {
    {4, "Nit Cli"}, {5, "Cliente"}, {10, "FIRM"},
    {11, "DIAN"},   {12, "QR"},     {13, "PDF"},
    {14, "MAIL"},   {16, "ZipKey"}, {19, "SendBillSyncResponse"}};
constexpr int kVistasEmitidos[] = {1, 6, 7, 8, 14, 18, 23, 27, 28, 29};
constexpr int kOcultasEmitidos[] = {16};
constexpr Titulo kTitulosRecibidos[] = {
    {4, "Nit Prov"}, {5, "Proveedor"}, {10, "ARF"},
    {11, "RBS"},     {12, "ACE"},      {13, "REC"},
    {14, "Teskal"},  {16, "F. Pago"},  {19, "Nota en Documento"}};
constexpr int kVistasRecibidos[] = {16};
constexpr int kOcultasRecibidos[] = {1, 6, 8, 18, 23, 27, 28, 29};

constexpr const char* kLotesEmitidos[] = {"Menu4",       "mnuLotes",   "mnuentregalotes",
                                          "Menu2",       "mnuFimaLot", "mnusolopdf",
                                          "mnusolomail", "mnuremaill", "Menu1"};
constexpr const char* kLotesRecibidos[] = {"mnu030Lot", "mnu032Lot", "mnu033Lot"};
// Before and after the button of the external list, which stands between them.
constexpr const char* kControlesEmitidos[] = {"CmShape6", "lblTipoCom2", "optTodos", "optDian",
                                              "optQRPDF", "optMail",     "CmShape7", "lblProg"};
constexpr const char* kOpcionesEmitidos[] = {"optPrograma", "optMarca", "optLista"};

// Every setting on its own: one the toolkit refuses is reported and the
// next one is applied.
template <class F>
void ajuste(const char* que, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    std::cerr << "FRMFE: ajuste rechazado (" << que << "): " << e.what() << '\n';
  }
}

}  // namespace

void FRMFE::HABILITAR_FORMATO_FE() {
  // The import's items for a travel agency only.
  const bool agencia = linkageEmpresa().tipo.str() == records::Text<20>("zaraveva").str();
  ajuste("mnuConexSql", [&] { menu("mnuConexSql").setVisible(agencia); });
  for (const char* m : kLotesEmitidos) ajuste(m, [&] { menu(m).setVisible(true); });
  ajuste("mnuImporta", [&] { menu("mnuImporta").setVisible(agencia); });
  ajuste("mnuexportapdf", [&] { menu("mnuexportapdf").setVisible(true); });
  for (const char* m : kLotesRecibidos) ajuste(m, [&] { menu(m).setVisible(false); });
  for (const char* c : kControlesEmitidos) ajuste(c, [&] { control(c).setVisible(true); });
  for (const char* c : kOpcionesEmitidos) ajuste(c, [&] { control(c).setVisible(true); });
  ajuste("CMD-LISTA", [&] { control("CMD-LISTA").setVisible(option("optLista").value()); });
  ajuste("lblTipoCom3", [&] { label("lblTipoCom3").setCaption("Nit del Cliente"); });
  auto& g = grid("TABMOV");
  for (const Titulo& t : kTitulosEmitidos) ajuste("TABMOV", [&] { g.setHeader(t.col, t.texto); });
  for (int c : kVistasEmitidos) ajuste("TABMOV", [&] { g.setColHidden(c, false); });
  for (int c : kOcultasEmitidos) ajuste("TABMOV", [&] { g.setColHidden(c, true); });
}

void FRMFE::HABILITAR_FORMATO_PRV() {
  for (const char* m : kLotesRecibidos) ajuste(m, [&] { menu(m).setVisible(true); });
  ajuste("mnuConexSql", [&] { menu("mnuConexSql").setVisible(false); });
  for (const char* m : kLotesEmitidos) ajuste(m, [&] { menu(m).setVisible(false); });
  ajuste("mnuImporta", [&] { menu("mnuImporta").setVisible(false); });
  ajuste("mnuexportapdf", [&] { menu("mnuexportapdf").setVisible(false); });
  for (const char* c : kControlesEmitidos) ajuste(c, [&] { control(c).setVisible(false); });
  ajuste("CMD-LISTA", [&] { control("CMD-LISTA").setVisible(false); });
  for (const char* c : kOpcionesEmitidos) ajuste(c, [&] { control(c).setVisible(false); });
  ajuste("lblTipoCom3", [&] { label("lblTipoCom3").setCaption("Nit del Proveedor"); });
  auto& g = grid("TABMOV");
  for (const Titulo& t : kTitulosRecibidos) ajuste("TABMOV", [&] { g.setHeader(t.col, t.texto); });
  for (int c : kVistasRecibidos) ajuste("TABMOV", [&] { g.setColHidden(c, false); });
  for (int c : kOcultasRecibidos) ajuste("TABMOV", [&] { g.setColHidden(c, true); });
}

void FRMFE::CARGAR_CBOCOM() {
  auto& cbo = combo("cboCom");
  cbo.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT com_cod, com_nom, IF(com_nom_liq = 1, 'N', IF(com_fe_dsop = 1, 'S', 'F')) AS "
        "com_tipo, com_fac_pref FROM mae_comprobantes WHERE empresa = ? AND (com_fe_cltec <> '' "
        "OR (com_not = 1 AND (com_fac_tiponot = 'D' OR com_fac_tiponot = 'C')) OR com_nom_liq = 1 "
        "OR com_fe_dsop = 1) ORDER BY com_nom",
        {static_cast<long long>(linkageEmpresa().codigo.value())});
    for (; !rs.eof(); rs.moveNext()) {
      codigo_ = rs["com_cod"].str();
      tipo_ = rs["com_tipo"].str().front();
      prefijo_ = rs["com_fac_pref"].str();
      cbo.addNamed(nombreEntrada(codigo_, rs["com_nom"].str()),
                   entrada(codigo_, rs["com_nom"].str(), tipo_, prefijo_));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCOM", e);
  }
  // "Proveedores" at 1-11, the kind at 100, no code and no prefix.
  std::string proveedores = "Proveedores" + std::string(88, ' ') + "P";
  cbo.addNamed("Proveedores", proveedores + std::string(5, ' '));
  cbo.setListIndex(0);
}

void FRMFE::MOSTRAR_REGISTROS() {
  const std::string desde = fechaDeCaja("TxtDesde");
  anoListado_ = desde.substr(0, 4);
  const std::string hasta = fechaDeCaja("TxtHasta");
  const long long nit = std::abs(text("txtNit").value().toInt64()) % 100000000000000LL;
  const std::u32string elegido = records::decodeUtf8(textoElegido());
  codigo_ = corte(records::encodeUtf8(elegido.substr(0, 5)), 5);
  tipo_ = elegido.size() >= 100 ? static_cast<char>(elegido[99]) : ' ';
  prefijo_ = elegido.size() > 100 ? corte(records::encodeUtf8(elegido.substr(100, 5)), 5) : "";
  const std::string numero = corte(text("txtNum").text(), 18);
  const long long empresa = linkageEmpresa().codigo.value();

  auto& g = grid("TABMOV");
  g.setRows(1);
  switch (tipo_) {
    case 'N':
      HABILITAR_FORMATO_FE();
      listar("CALL sp_fe_listanom(?, ?, ?, ?, ?, ?)",
             {empresa, desde, hasta, numero, nit, std::string(1, estado_)}, true);
      break;
    case 'F': {
      HABILITAR_FORMATO_FE();
      const std::string todo = linkageListaSel().lista.str();
      const std::string lista = corte(todo.substr(0, todo.find(' ')), 8192);
      if (!listar("CALL sp_fe_listafe(?, ?, ?, ?, ?, ?, ?, ?)",
                  {empresa, desde, hasta, codigo_, numero, nit, std::string(1, estado_), lista},
                  true))
        // The database refused it (an older one's listing takes seven
        // arguments).
        listar("CALL sp_fe_listafe(?, ?, ?, ?, ?, ?, ?)",
               {empresa, desde, hasta, codigo_, numero, nit, std::string(1, estado_)}, true);
      break;
    }
    case 'S':
      HABILITAR_FORMATO_FE();
      listar("CALL sp_fe_listadsop(?, ?, ?, ?, ?, ?, ?)",
             {empresa, desde, hasta, codigo_, numero, nit, std::string(1, estado_)}, true);
      break;
    case 'P':
      HABILITAR_FORMATO_PRV();
      listar("CALL sp_fe_listaprv(?, ?, ?, ?)", {empresa, desde, hasta, nit}, false);
      break;
    default:
      break;
  }
}

// Appends one row per record of the call. False when the database failed
// the call or a read (told to no one: the rows read so far stay, and the
// caller may try its other form). The listing's own refusal of what it was
// asked (a malformed external list, a date or state it does not know) and a
// failure before the server answered show the standard message: the other
// form of the call would list, for a batch to process, every document of
// the period in place of those asked.
bool FRMFE::listar(const char* llamada, std::initializer_list<data::Value> argumentos,
                   bool emitidos) {
  auto& g = grid("TABMOV");
  try {
    data::Recordset rs;
    rs.openForwardOnly(conexion_, llamada, argumentos);
    struct Celda {
      int col;
      const char* campo;
      std::size_t ancho;  // characters; 0 a number
    };
    static const std::vector<Celda> kEmitida = {{1, "cab_tip", 5},
                                                {2, "cab_num", 18},
                                                {3, "cab_fec", 10},
                                                {5, "TER_NOMBRE", 100},
                                                {6, "mun_nombre", 20},
                                                {9, "fe_xml_ok", 0},
                                                {10, "fe_firma_ok", 0},
                                                {11, "fe_dian_ok", 0},
                                                {12, "fe_qr_ok", 0},
                                                {13, "fe_pdf_ok", 0},
                                                {14, "fe_mail_ok", 0},
                                                {15, "id", 0},
                                                {16, "fe_dian_trackid", 256},
                                                {17, "fe_dian_resp_consulta", 8192},
                                                {19, "fe_dian_resp_envio", 8192},
                                                {20, "cab_id", 0},
                                                {21, "cab_ano", 0},
                                                {22, "crea_usuario", 30},
                                                {23, "TER_EMAIL", 200},
                                                {24, "id", 0},
                                                {25, "cab_id", 0},
                                                {27, "tsuc_cod", 20},
                                                {28, "fe_dato_firmado", 0},
                                                {29, "fe_dato_zip", 0}};
    static const std::vector<Celda> kRecibida = {
        {2, "doc_num", 18}, {3, "doc_fec", 10},   {5, "doc_prv", 100},    {6, "doc_mun", 20},
        {9, "si_xml", 0},   {10, "si_arc", 0},    {11, "si_rbs", 0},      {12, "si_ace", 0},
        {13, "si_rej", 0},  {15, "id", 0},        {16, "doc_pago", 8192}, {19, "doc_nota", 8192},
        {20, "cab_id", 0},  {22, "fep_usr", 256}, {24, "id", 0},          {25, "cab_id", 0}};
    const auto& celdas = emitidos ? kEmitida : kRecibida;
    std::vector<data::Field> campos;
    campos.reserve(celdas.size());
    for (const Celda& c : celdas) campos.push_back(rs.field(c.campo));
    const data::Field nit = rs.field(emitidos ? "TER_NIT" : "doc_nit");
    const data::Field documentos = emitidos ? rs.field("img_nom") : nit;
    const data::Field final = emitidos ? rs.field("fe_final") : nit;
    for (; !rs.eof(); rs.moveNext()) {
      const int n = g.rows();
      g.setRows(n + 1);
      g.setTextMatrix(n, col::kFila, std::to_string(n));
      g.setTextMatrix(n, col::kMarcar, "0");
      g.setTextMatrix(n, col::kNit, std::to_string(nit.int64() % 100000000000000LL));
      for (std::size_t i = 0; i < celdas.size(); ++i) {
        const Celda& c = celdas[i];
        if (campos[i].isNull()) continue;
        g.setTextMatrix(
            n, c.col,
            c.ancho == 0 ? std::to_string(campos[i].int64()) : corte(campos[i].str(), c.ancho));
      }
      if (!emitidos) continue;
      const std::string img = documentos.str();
      g.setTextMatrix(n, col::kDocumentos, corte(img.substr(0, img.find('.')), 50));
      g.setTextMatrix(n, col::kFin, corte(final.str(), 10) == "true" ? "1" : "0");
    }
  } catch (const data::DbError& e) {
    // What the database reports, a refusal of the dates typed included, only
    // stops the listing; the data-access component's own failure is told.
    if (!e.isClientKind()) return false;
    common::reportDbError("MOSTRAR-REGISTROS", e);
  }
  return true;
}

}  // namespace teskal::einvoice
