// The inventory desk on a fresh database, opened by name as the main menu
// opens it and driven headless: classes, rights, listings by day, month and
// type, the month lock, and the voucher actions on the real tables.
#include "stock/escritorio/frminv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/conexiones_abiertas.h"
#include "tests/support/filas_documento.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/report_program_test.h"
#include "tests/support/routines.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

const char* const kMeses[] = {"ene", "feb", "mar", "abr", "may", "jun",
                              "jul", "ago", "sep", "oct", "nov", "dic"};

class FrmInvTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The library's forms stand in when one of its forms does.
    h.standIn("STOCKDESK", "FRMINV", [] { return std::make_unique<FRMINV>(); });
    // The form starts on today: a day the test fixes, with a month before it
    // in the same year's tables, whatever the machine's date.
    fixToday({2025, 3, 18});
    const Date hoy = Date::today();
    anio_ = hoy.year;
    mes_ = hoy.month;
    y_ = std::to_string(anio_);
    tablasDelAnio(anio_);
    for (const std::string& t : std::vector<std::string>{
             "mae_comprobantes", "mae_terceros", "mae_bodegas", "movinv_cab_" + y_,
             "movinv_det_" + y_, "movinv_ser_" + y_, "movinv_lot_" + y_, "movctb_cab_" + y_,
             "movctb_det_" + y_, "movctb_doc_" + y_, "movctb_bloqueo", "movinv_det_fis",
             "movinv_cab_fis", "movinv_kit"})
      root().execute("DELETE FROM " + t);
    root().execute("INSERT INTO empresas (cod) VALUES (1), (2)");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageVer().version = "TeskalERP 2026.1";

    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_notp, com_inv_tip_doc, com_inv_tip_inf) VALUES "
        "(1, 'CM', 'Compras', 1, 1, 0, 'Entrada', 'Nit'), "
        "(1, 'CI', 'Compras de importación', 1, 1, 0, 'Entrada', 'Nit'), "
        "(1, 'DV', 'Devolución en compras', 1, 1, 1, 'Salida', 'Nit'), "
        "(1, 'EN', 'Entrada por traslado', 1, 0, 0, 'Entrada', 'Bodega'), "
        "(1, 'SA', 'Salida a consumo', 1, 0, 0, 'Salida', 'Bodega'), "
        "(2, 'CM', 'Compras otra empresa', 1, 1, 0, 'Entrada', 'Nit')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES "
        "(800100200, 'Proveedora Andina de Aceros Especiales')");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Almacén Norte')");
    // 1: two lines; 2: annulled; 3: another day; 4: no lines; 5: a receipt
    // from warehouse 3; 6: an issue; 7: last month; 8: another company; 9: CI.
    doc(1, 1, "CM", "1", dia(5), 800100200, "Activo", {100, 50.25});
    doc(2, 1, "CM", "2", dia(5), 800100200, "Anulado", {70});
    doc(3, 1, "CM", "10", dia(6), 800100200, "Activo", {30});
    doc(4, 1, "CM", "4", dia(5), 800100200, "Activo", {});
    doc(5, 1, "EN", "1", dia(5), 3, "Activo", {10});
    doc(6, 1, "SA", "1", dia(5), 3, "Activo", {-20});
    doc(7, 1, "CM", "7", fecha(mes_ - 1, 28), 800100200, "Activo", {5});
    doc(8, 2, "CM", "1", dia(5), 800100200, "Activo", {9});
    doc(9, 1, "CI", "1", dia(5), 800100200, "Activo", {11});
    root().execute("INSERT INTO movinv_ser_" + y_ +
                   " (cab_id, det_id, ser_serie) VALUES "
                   "(1, 1, 'S-1'), (3, 3, 'S-3')");
    root().execute("INSERT INTO movinv_lot_" + y_ +
                   " (cab_id, det_id, lot_lote) VALUES "
                   "(1, 1, 'L-1'), (3, 3, 'L-3')");
    // The accounting voucher of 1, and vouchers it must not touch: another
    // type with its origin id, another company's, the voucher of 3.
    comprobante(11, 1, 1, "CM", "1");
    comprobante(12, 1, 1, "XX", "1");
    comprobante(13, 2, 1, "CM", "1");
    comprobante(14, 1, 3, "CM", "10");
  }

  std::string fecha(int mes, int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio_, mes, d);
    return t;
  }
  std::string dia(int d) const { return fecha(mes_, d); }
  std::string calendario(int mes, int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", anio_, mes, d);
    return t;
  }

  void doc(long long id, long long empresa, const char* tip, const char* num,
           const std::string& fec, long long nit, const char* estado, std::vector<double> totales) {
    root().execute("INSERT INTO movinv_cab_" + y_ +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {id, empresa, tip, num, fec, nit, estado});
    for (double t : totales)
      root().execute("INSERT INTO movinv_det_" + y_ +
                         " (cab_id, det_cod, det_bod, det_cantidad, det_total) VALUES "
                         "(?, 'P1', 1, 1, ?)",
                     {id, std::to_string(t)});
  }
  void comprobante(long long id, long long empresa, long long origen, const char* tipo,
                   const char* num) {
    root().execute("INSERT INTO movctb_cab_" + y_ +
                       " (id, empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, mov_fec) "
                       "VALUES (?, ?, 'inv', ?, ?, ?, ?)",
                   {id, empresa, origen, tipo, num, dia(5)});
    for (int i = 0; i < 2; ++i)
      root().execute("INSERT INTO movctb_det_" + y_ +
                         " (mov_id, lmov_cta, lmov_debito) VALUES (?, '1435', 10)",
                     {id});
    root().execute(
        "INSERT INTO movctb_doc_" + y_ + " (mov_id, lmov_id, ldoc_num) VALUES (?, 0, 'x')", {id});
  }
  long long cuenta(const std::string& sql) {
    data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM " + sql);
    return rs["n"].int64();
  }

  void bloquear(int mes) { bloquear(anio_, mes); }
  void bloquear(int anio, int mes) {
    root().execute(std::string("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_") +
                       kMeses[mes - 1] + ") VALUES (1, ?, 1) ON DUPLICATE KEY UPDATE blq_" +
                       kMeses[mes - 1] + " = 1",
                   {static_cast<long long>(anio)});
  }

  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMINV", "STOCKDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMINV& inv(const std::shared_ptr<Form>& f) { return static_cast<FRMINV&>(*f); }
  // TxtHoy (dd/mm/yyyy) as the number yyyymmdd it reads as.
  static unsigned long long hoy(Form& f) {
    const std::string t = f.text("TxtHoy").text();
    return std::stoull(t.substr(6, 4) + t.substr(3, 2) + t.substr(0, 2));
  }

  void listar(Form& f, const char* boton, const std::string& yyyyMMdd, bool mes) {
    hl::click(f, boton);
    if ((f.check("ChkMes").value() == 1) != mes) hl::click(f, "ChkMes");
    hl::pickDate(f, "Calendario", yyyyMMdd);
  }
  static std::vector<std::string> ids(const Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("tabinv");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 6));
    return r;
  }
  int fila(const Form& f, const std::string& id) {
    const auto& g = f.grid("tabinv");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, 6) == id) return i;
    return 0;
  }

  int anio_ = 0;
  int mes_ = 0;
  std::string y_;
};

TEST_F(FrmInvTest, OpensOnPurchasesOfTodayWithCaptionKeepAliveAndDefaults) {
  const std::string id = uniqueId("jefe");
  signIn(id, "A");
  root().execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre, bodega) VALUES (1, 'S01', 'Centro', 7)");
  root().execute("UPDATE usuarios SET suc = 'S01' WHERE id = ?", {id});
  linkageDefaultInv().codigo = "CC1";
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(inv(f).clase(), "COM");
  // The build's version, whatever the session's version record holds.
  EXPECT_EQ(f->caption().substr(0, 43), "SW-2024.1.6 - Comprobantes de Inventario - ");
  EXPECT_EQ(f->caption().substr(43, 16), "Comercial Andina");
  EXPECT_EQ(f->timer("KeepAlive").interval(), 20000);
  EXPECT_TRUE(f->timer("KeepAlive").enabled());
  EXPECT_EQ(f->get<forms::DataExchange>("CmDDE1").format(), "CF_UNICODETEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  EXPECT_FALSE(f->control("AMCBKIT").visible());
  EXPECT_EQ(f->label("LBL-MAE").caption(), "COMPRAS DE MERCANCIA");
  EXPECT_EQ(f->grid("tabinv").textMatrix(0, 4), "Proveedor");
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 3);  // CI, CM and "Todos"
  EXPECT_EQ(f->combo("CBO-COMP").text(), "Todos");
  EXPECT_TRUE(f->menu("mnuFecSys").checked());
  EXPECT_FALSE(f->menu("MnuConcilia").visible());
  EXPECT_FALSE(f->menu("MnuBodCons").visible());
  EXPECT_THROW(hl::menu(*f, "MnuBodCons"), std::logic_error);
  EXPECT_EQ(linkageDefaultInv().bodega.str(), "0007");
  EXPECT_EQ(linkageDefaultInv().sucursal.trimmed(), "S01");
  EXPECT_EQ(linkageDefaultInv().codigo.trimmed(), "");
  EXPECT_EQ(linkageFrmmovcap().fecha.value(), hoy(*f));
  hl::menu(*f, "mnuFecSys");
  EXPECT_FALSE(f->menu("mnuFecSys").checked());
  hl::menu(*f, "mnu-Anular");
  EXPECT_TRUE(h.messages.empty());
}

// The calendar wears the desk's colours: the title's back and fore colours;
// its title bar the background's with the title's back colour as its text,
// its days the title's back colour, the neighbouring months' the background's.
TEST_F(FrmInvTest, TheCalendarTakesTheColoursOfTheTitleAndTheBackground) {
  h.standIn("STOCKDESK", "FRMINV", [] {
    auto f = std::make_unique<FRMINV>();
    f->label("LBL-MAE").setBackColor(0x000080);
    f->label("LBL-MAE").setForeColor(0xFFFFFF);
    f->shape("CmShape2").setBackColor(0xC0C0C0);
    return f;
  });
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  ASSERT_TRUE(f);
  const MonthCalendar& c = f->calendar("Calendario");
  EXPECT_EQ(c.backColor(), 0x000080);
  EXPECT_EQ(c.foreColor(), 0xFFFFFF);
  EXPECT_EQ(c.titleBackColor(), 0xC0C0C0);
  EXPECT_EQ(c.titleForeColor(), 0x000080);
  EXPECT_EQ(c.monthBackColor(), 0x000080);
  EXPECT_EQ(c.trailingForeColor(), 0xC0C0C0);
}

// Each class button shows a plate with its name, and is as large as the
// plates are drawn (150 by 30, tools/make_masters_pictures.cpp), so the name
// is not shrunk out of reading; the commands are icons in the header band.
TEST_F(FrmInvTest, ClassButtonsShowTheirClassesNamesReadably) {
  auto f = abrir();
  ASSERT_TRUE(f);
  for (const auto& [boton, placa] : {std::pair{"AMCBCOM", "inv_compras"},
                                     {"AMCBDCOMP", "inv_devcompras"},
                                     {"AMCBENT", "inv_entradas"},
                                     {"AMCBSAL", "inv_salidas"},
                                     {"AMCBFIS", "inv_conteos"},
                                     {"CMD-ETIQUETA", "inv_etiquetas_icono"},
                                     {"CMD-BORRAR", "inv_borrar_icono"}}) {
    SCOPED_TRACE(boton);
    const auto& b = f->pictureButton(boton);
    EXPECT_EQ(std::filesystem::path(b.normalPicture()).filename(), std::string(placa) + ".png");
    EXPECT_EQ(std::filesystem::path(b.disabledPicture()).filename(),
              std::string(placa) + "_gris.png");
    if (std::string(boton).rfind("AMCB", 0) == 0) {
      EXPECT_GE(b.width(), 150);
      EXPECT_GE(b.height(), 30);
    }
  }
  // The kits' button shows its caption, no pictures.
  EXPECT_EQ(f->pictureButton("AMCBKIT").caption(), "Mantener Kit");
  EXPECT_EQ(f->pictureButton("AMCBKIT").normalPicture(), "");
}

// The desk as its definition lays it out: the header band with the five
// commands, the left column with the classes, the calendar and the type
// chooser, the list on the right and the status line at the foot.
TEST_F(FrmInvTest, TheDeskIsLaidOutInItsFourZones) {
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width(), 989);
  EXPECT_EQ(f->height(), 665);
  EXPECT_EQ(f->icon(), "ICO-INV");
  // The id box is an ordinary numeric box; today's date shows as dd/mm/yyyy.
  EXPECT_FALSE(f->text("TxtId").readOnly());
  EXPECT_EQ(f->text("TxtHoy").text().size(), 10u);
  EXPECT_EQ(f->text("TxtHoy").text()[2], '/');
  struct Lugar {
    const char* control;
    int izq, arriba, ancho, alto;
  } lugares[] = {
      {"CmShape2", 0, 0, 981, 60},         {"CMD-NUEVO", 8, 8, 48, 48},
      {"CMD-IMPRIMIR", 60, 8, 48, 48},     {"CMD-ANULAR", 112, 9, 48, 48},
      {"CMD-BORRAR", 164, 9, 48, 48},      {"CMD-ETIQUETA", 216, 8, 48, 48},
      {"LblBloqueado", 188, 7, 759, 47},   {"AMCBCOM", 7, 66, 174, 38},
      {"AMCBDCOMP", 7, 106, 174, 38},      {"AMCBENT", 7, 146, 174, 38},
      {"AMCBSAL", 7, 186, 174, 38},        {"AMCBFIS", 7, 226, 174, 38},
      {"AMCBKIT", 7, 266, 174, 38},        {"Calendario", 7, 315, 176, 154},
      {"ChkMes", 7, 489, 173, 17},         {"LBL-CAT", 7, 509, 164, 22},
      {"Grp-Cat", 5, 511, 176, 140},       {"LBL-MAE", 181, 62, 827, 29},
      {"tabinv", 191, 93, 787, 523},       {"TxtId", 657, 40, 100, 15},
      {"txtMensaje", 458, 583, 170, 19},   {"LblRegistros", 194, 631, 125, 20},
      {"TxtRegistros", 322, 631, 102, 20}, {"TxtHoy", 689, 19, 100, 18},
      {"TxtOrigen", 689, 0, 102, 16},      {"LBLREG", 644, 633, 142, 19},
      {"lblversion", 528, 633, 76, 19},
  };
  for (const auto& l : lugares) {
    SCOPED_TRACE(l.control);
    const auto& c = f->control(l.control);
    EXPECT_EQ((std::vector<int>{c.left(), c.top(), c.width(), c.height()}),
              (std::vector<int>{l.izq, l.arriba, l.ancho, l.alto}));
  }
  EXPECT_EQ(f->label("TxtRegistros").picture(), "ZZZ,ZZZ,ZZZ,ZZ9");
  EXPECT_EQ(f->control("CBO-COMP").left(), 7);
  EXPECT_EQ(f->control("CBO-COMP").top(), 531);
  EXPECT_EQ(f->control("CBO-COMP").width(), 170);
  for (const char* oculto : {"TxtHoy", "TxtOrigen", "LBLREG", "lblversion"})
    EXPECT_FALSE(f->control(oculto).visible()) << oculto;
  EXPECT_EQ(f->menu("MnuRefresh").caption(), "Actualizar Lista");
}

TEST_F(FrmInvTest, ListsByDayMonthAndTypeEachVoucherOnce) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), false);
  const auto& g = f->grid("tabinv");
  // By type, then number; no lines, another day, month or company left out.
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"9", "1", "2"}));
  EXPECT_EQ(g.value(2, 5), Decimal::fromString("150.25"));
  EXPECT_EQ(g.textMatrix(2, 4), "Proveedora Andina de Acer") << "cut to 25";
  EXPECT_EQ(g.textMatrix(2, 2), std::string(17, ' ') + "1");
  EXPECT_EQ(g.textMatrix(2, 3), dia(5));
  EXPECT_EQ(g.textMatrix(3, 4), "**** anulado ****");
  EXPECT_EQ(g.value(3, 5), Decimal());
  EXPECT_EQ(linkageFrmmovcap().fecha.value() % 100, 5u);
  // The list leaves its last voucher as the grid's current row.
  EXPECT_EQ(g.row(), 3);

  hl::click(*f, "ChkMes");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"9", "1", "3", "2"}));
  EXPECT_EQ(g.row(), 4);
  EXPECT_EQ(linkageFrmmovcap().fecha.value(), anio_ * 10000ULL + mes_ * 100);
  hl::choose(*f, "CBO-COMP", "CM   -Compras");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"1", "3", "2"}));
  // F5 is "Actualizar Lista": a voucher saved meanwhile shows.
  doc(10, 1, "CM", "11", dia(7), 800100200, "Activo", {1});
  hl::press(*f, vk::kF5);
  EXPECT_EQ(ids(*f).size(), 4u);

  // Receipts show the origin warehouse; issues their destination.
  listar(*f, "AMCBENT", calendario(mes_, 5), true);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "OTRAS ENTRADAS AL INVENTARIO");
  EXPECT_EQ(g.textMatrix(0, 4), "Bodega Origen");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"5"}));
  EXPECT_EQ(g.textMatrix(1, 4), "Almacén Norte");
  listar(*f, "AMCBSAL", calendario(mes_, 5), true);
  EXPECT_EQ(g.textMatrix(0, 4), "Bodega Destino");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"6"}));
  EXPECT_TRUE(f->menu("mnurevleg").visible());
  EXPECT_FALSE(f->control("CMD-ETIQUETA").visible());
  // Returns list only the types marked as returns.
  listar(*f, "AMCBDCOMP", calendario(mes_, 5), true);
  EXPECT_EQ(f->combo("CBO-COMP").listCount(), 2);
  EXPECT_TRUE(ids(*f).empty());

  hl::pickDate(*f, "Calendario", "1990/03/01");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(FrmInvTest, ClassButtonsFollowTheUsersKindAndTheAdministratorSetting) {
  const std::string id = uniqueId("ana");
  signIn(id, "U");
  for (const char* op : {"41", "42", "44", "45"}) grant(id, "op", op, "");
  grant(id, "op", "41", "5");
  grant(id, "com", "", "", "CM");
  {
    auto f = abrir();
    for (const auto& [boton, activo] : {std::pair{"AMCBCOM", true},
                                        {"AMCBDCOMP", true},
                                        {"AMCBENT", false},
                                        {"AMCBSAL", true},
                                        {"AMCBFIS", true}})
      EXPECT_EQ(f->control(boton).enabled(), activo) << boton;
    // Only the granted types, and only print granted in purchases.
    EXPECT_EQ(f->combo("CBO-COMP").listCount(), 2);
    listar(*f, "AMCBCOM", calendario(mes_, 5), true);
    EXPECT_EQ(ids(*f), (std::vector<std::string>{"1", "3", "2"}));
    EXPECT_FALSE(f->control("CMD-NUEVO").enabled());
    EXPECT_FALSE(f->menu("MNU-NUEVO").enabled());
    EXPECT_FALSE(f->control("CMD-ANULAR").enabled());
    EXPECT_FALSE(f->control("CMD-BORRAR").enabled());
    EXPECT_TRUE(f->control("CMD-IMPRIMIR").enabled());
    EXPECT_FALSE(f->menu("mnuFecSys").enabled());
    f->close();
  }
  // The installation's administrator account keeps every class button.
  setenv("TESKAL_USUARIO_ADMIN", id.c_str(), 1);
  {
    auto g = abrir();
    EXPECT_TRUE(g->control("AMCBENT").enabled());
    g->close();
  }
  unsetenv("TESKAL_USUARIO_ADMIN");
  // Only users of kind "U" are asked: one of another kind keeps every class.
  const std::string otro = uniqueId("caja");
  signIn(otro, "C");
  for (const char* op : {"41", "42", "44", "45"}) grant(otro, "op", op, "");
  auto g = abrir();
  EXPECT_TRUE(g->control("AMCBENT").enabled());
  EXPECT_TRUE(g->control("AMCBSAL").enabled());
}

// The count class asks its own group's rights, which have no annulment: the
// commands are reset and then each refused action disabled, whatever the
// class before left.
TEST_F(FrmInvTest, TheCountClassAsksItsOwnRightsWithoutAnnulment) {
  const std::string id = uniqueId("ana");
  signIn(id, "U");
  for (const char* op : {"41", "45"}) grant(id, "op", op, "");
  grant(id, "op", "41", "5");
  grant(id, "op", "45", "4");
  grant(id, "com", "", "", "CM");
  auto f = abrir();
  ASSERT_FALSE(f->control("CMD-ANULAR").enabled());
  ASSERT_FALSE(f->control("CMD-BORRAR").enabled());
  ASSERT_TRUE(f->control("CMD-IMPRIMIR").enabled());
  hl::click(*f, "AMCBFIS");
  for (const auto& [control, activo] : {std::pair{"CMD-NUEVO", false},
                                        {"CMD-ANULAR", true},
                                        {"CMD-BORRAR", true},
                                        {"CMD-IMPRIMIR", false}})
    EXPECT_EQ(f->control(control).enabled(), activo) << control;
  EXPECT_FALSE(f->menu("MNU-NUEVO").enabled());
  EXPECT_TRUE(f->menu("mnu-Anular").enabled());
  EXPECT_TRUE(f->menu("MNU-BORRAR").enabled());
  EXPECT_FALSE(f->menu("mnuFecSys").enabled());
}

// The lock is asked only after a listing that ran to its end: a year without
// movement tables, or a listing that fails, leaves the lock the last listing
// showed, whatever its own month's is.
TEST_F(FrmInvTest, AListingThatFailsLeavesTheLockOfTheLastOne) {
  signIn(uniqueId("jefe"), "A");
  bloquear(mes_ - 1);
  bloquear(2091, 4);
  auto f = abrir();
  data::Recordset vista(root(), "SHOW CREATE VIEW vterceros");
  const std::string definida = vista[1].str();
  struct Devuelve {
    data::Connection& c;
    std::string vista;
    ~Devuelve() {
      c.execute("DROP VIEW vterceros");
      c.execute(vista);
    }
  } devuelve{root(), definida};
  const struct {
    const char* nombre;
    std::string fecha;  // a month whose lock is the other one's
    const char* linea;
    bool caja;
  } casos[] = {
      {"un año sin tablas", "2091/03/28", "Año Sin Tablas de Movimiento", false},
      {"un año sin tablas, su mes bloqueado", "2091/04/28", "Año Sin Tablas de Movimiento", false},
      {"una lectura que falla", calendario(mes_, 28), "", true},
      {"una lectura que falla, su mes bloqueado", calendario(mes_ - 1, 28), "", true},
  };
  for (const bool bloqueado : {false, true}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.nombre) + (bloqueado ? " tras un mes bloqueado" : ""));
      listar(*f, "AMCBCOM", calendario(bloqueado ? mes_ - 1 : mes_, 28), false);
      ASSERT_EQ(f->label("LblBloqueado").visible(), bloqueado);
      if (c.caja) root().execute("CREATE OR REPLACE VIEW vterceros AS SELECT 1 AS otra FROM DUAL");
      h.messages.clear();
      hl::pickDate(*f, "Calendario", c.fecha);
      root().execute("DROP VIEW vterceros");
      root().execute(definida);
      EXPECT_EQ(f->label("txtMensaje").caption(), c.linea);
      EXPECT_EQ(h.messages.size(), c.caja ? 1u : 0u);
      EXPECT_EQ(f->label("LblBloqueado").visible(), bloqueado);
      for (const char* b : {"CMD-NUEVO", "CMD-BORRAR", "CMD-ANULAR"})
        EXPECT_EQ(f->control(b).enabled(), !bloqueado) << b;
      EXPECT_EQ(f->menu("MnuHerra").enabled(), !bloqueado);
    }
  }
}

// A lock question that fails leaves the actions as the last answer left
// them, locked or open: a missing table is said on the message line with no
// box, any other fault is shown under its step.
TEST_F(FrmInvTest, AFailedLockQueryLeavesTheActionsAsTheyWere) {
  signIn(uniqueId("jefe"), "A");
  bloquear(mes_ - 1);
  auto f = abrir();
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() { teskal::testing::restoreRoutines(c, {"teskalfbloqueo"}); }
  } devuelve{root()};
  const struct {
    const char* falla;
    const char* linea;
    bool caja;
  } fallas[] = {
      {"SIGNAL SQLSTATE '42S02' SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'falta'",
       "Año Sin Tablas de Movimiento", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'sin bloqueos'", "", true},
  };
  for (const auto& k : fallas) {
    SCOPED_TRACE(k.falla);
    for (const int mes : {mes_, mes_ - 1}) {
      const bool bloqueado = mes != mes_;
      teskal::testing::restoreRoutines(root(), {"teskalfbloqueo"});
      listar(*f, "AMCBCOM", calendario(mes, 28), false);
      ASSERT_EQ(f->label("LblBloqueado").visible(), bloqueado);
      root().execute(
          "CREATE OR REPLACE FUNCTION teskalfbloqueo(p_empresa INT, p_ano INT, p_mes INT) "
          "RETURNS TINYINT READS SQL DATA SQL SECURITY INVOKER BEGIN " +
          std::string(k.falla) + "; RETURN 1; END");
      h.messages.clear();
      // Asked about the other month, which answers the other way.
      hl::pickDate(*f, "Calendario", calendario(bloqueado ? mes_ : mes_ - 1, 28));
      EXPECT_EQ(f->label("txtMensaje").caption(), k.linea);
      ASSERT_EQ(h.messages.size(), k.caja ? 1u : 0u);
      if (k.caja) {
        EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RS", 0), 0u)
            << h.messages[0].text;
      }
      EXPECT_EQ(f->label("LblBloqueado").visible(), bloqueado);
      for (const char* b : {"CMD-NUEVO", "CMD-BORRAR", "CMD-ANULAR"})
        EXPECT_EQ(f->control(b).enabled(), !bloqueado) << b;
      for (const char* m : {"MNU-NUEVO", "MNU-BORRAR", "MnuHerra", "MnuBodCons"})
        EXPECT_EQ(f->menu(m).enabled(), !bloqueado) << m;
    }
  }
}

// A server warning (code 1) while listing is passed over: no message, and the
// period check still runs.
TEST_F(FrmInvTest, AWarningWhileListingIsPassedOverAndTheLockStillChecked) {
  signIn(uniqueId("jefe"), "A");
  bloquear(mes_ - 1);
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 28), false);
  ASSERT_FALSE(f->label("LblBloqueado").visible());
  data::Recordset vista(root(), "SHOW CREATE VIEW vterceros");
  const std::string definida = vista[1].str();
  struct Devuelve {
    data::Connection& c;
    std::string vista;
    ~Devuelve() {
      c.execute("DROP VIEW vterceros");
      c.execute(vista);
      c.execute("DROP FUNCTION IF EXISTS prueba_aviso");
    }
  } devuelve{root(), definida};
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_aviso() RETURNS INT NO SQL BEGIN SIGNAL SQLSTATE "
      "'45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; RETURN 0; END");
  root().execute(
      "CREATE OR REPLACE VIEW vterceros AS SELECT TER_NIT, TER_NOMBRE FROM mae_terceros UNION "
      "ALL SELECT NULL, NULL FROM DUAL WHERE prueba_aviso() = 0");
  h.messages.clear();
  listar(*f, "AMCBCOM", calendario(mes_ - 1, 28), false);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_TRUE(f->label("LblBloqueado").visible());
  EXPECT_FALSE(f->control("CMD-NUEVO").enabled());
}

TEST_F(FrmInvTest, ALockedMonthStopsWritingAndAnOpenOneGivesItBack) {
  signIn(uniqueId("jefe"), "A");
  bloquear(mes_ - 1);
  auto f = abrir();
  const struct {
    int mes;
    bool bloqueado;
  } casos[] = {{mes_ - 1, true}, {mes_, false}, {mes_ - 1, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mes);
    listar(*f, "AMCBCOM", calendario(c.mes, 28), false);
    EXPECT_EQ(f->label("LblBloqueado").visible(), c.bloqueado);
    for (const char* b : {"CMD-NUEVO", "CMD-BORRAR", "CMD-ANULAR"})
      EXPECT_EQ(f->control(b).enabled(), !c.bloqueado) << b;
    for (const char* m :
         {"MNU-NUEVO", "MNU-BORRAR", "mnu-Anular", "MnuHerra", "MnuBodCons", "MnuBodCons2"})
      EXPECT_EQ(f->menu(m).enabled(), !c.bloqueado) << m;
    EXPECT_TRUE(f->control("CMD-IMPRIMIR").enabled());
  }
  // The counts' list asks no lock: the commands stay as the locked month left them.
  hl::click(*f, "AMCBFIS");
  for (const char* b : {"CMD-NUEVO", "CMD-BORRAR", "CMD-ANULAR"})
    EXPECT_FALSE(f->control(b).enabled()) << b;
  hl::click(*f, "AMCBCOM");
  // Locked: the Delete key deletes nothing and says nothing.
  ASSERT_EQ(ids(*f), (std::vector<std::string>{"7"}));
  hl::clickCell(*f, "tabinv", 1, 1);
  hl::focus(*f, "tabinv");
  hl::keyUp(*f, vk::kDelete);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 7"), 1);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmInvTest, NewCallsTheClassFormWithTheRequest) {
  signIn(uniqueId("jefe"), "A");
  root().execute("UPDATE empresas SET tipo = 'Quorvantis' WHERE cod = 1");
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir();
  EXPECT_TRUE(f->control("AMCBKIT").visible());
  const struct {
    const char* boton;
    const char* forma;
  } casos[] = {{"AMCBCOM", "FRMCOMPRA"}, {"AMCBDCOMP", "FRMDEVCOMPR"}, {"AMCBENT", "FRMENTRADA"},
               {"AMCBSAL", "FRMSALIDA"}, {"AMCBFIS", "FRMFISICO"},     {"AMCBKIT", "FRMKIT"}};
  for (const auto& c : casos) {
    for (const char* via : {"boton", "menu"}) {
      SCOPED_TRACE(std::string(c.forma) + " " + via);
      h.standIn("STOCKDESK", c.forma);
      hl::click(*f, c.boton);
      linkageFisico().id = 5;
      linkageFrmmovcap().modo = "X";
      const int antes = h.count(c.forma);
      const std::string clase = inv(f).clase();
      // The File menu's New opens the class's capture for purchases and
      // other entries, as the button does, and nothing for the other classes.
      const bool porMenu = std::string(via) == "menu";
      const std::string forma = !porMenu || clase == "COM" || clase == "ENT" ? c.forma : "";
      if (!forma.empty()) h.standIn("STOCKDESK", forma);
      const int antesMenu = forma.empty() ? 0 : h.count(forma);
      if (porMenu)
        hl::menu(*f, "MNU-NUEVO");
      else
        hl::click(*f, "CMD-NUEVO");
      if (forma.empty()) {
        EXPECT_EQ(h.count(c.forma), antes);
        EXPECT_EQ(linkageFrmmovcap().modo.str(), "X");
        continue;
      }
      EXPECT_EQ(h.count(forma), (porMenu ? antesMenu : antes) + 1);
      EXPECT_EQ(linkageFrmmovcap().modo.str(), "N");
      EXPECT_EQ(linkageFrmmovcap().id.value(), 0u);
      EXPECT_EQ(linkageFrmmovcap().fecha.value(), hoy(*f));
      if (std::string(c.forma) == "FRMFISICO") {
        EXPECT_EQ(linkageFisico().id.value(), 0u);
      }
    }
  }
  // Without the system date the capture gets the list's date.
  listar(*f, "AMCBCOM", calendario(mes_ - 1, 3), true);
  hl::menu(*f, "mnuFecSys");
  hl::click(*f, "CMD-NUEVO");
  EXPECT_EQ(linkageFrmmovcap().fecha.value(), anio_ * 10000ULL + (mes_ - 1) * 100);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(FrmInvTest, DeleteTakesTheVoucherWithItsRowsAndAccountingVoucherOnly) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  // An empty list selects nothing; then answered No: nothing happens.
  listar(*f, "AMCBCOM", calendario(mes_, 9), false);
  hl::click(*f, "CMD-BORRAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe Seleccionar un Comprobante");
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  hl::clickCell(*f, "tabinv", fila(*f, "1"), 1);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 1"), 1);

  h.answers.push_back(mb::kYes);
  hl::focus(*f, "tabinv");
  hl::keyUp(*f, vk::kDelete);
  EXPECT_EQ(h.messages.back().text,
            "Está seguro de querer eliminar el comprobante seleccionado ? Una vez aceptado no hay "
            "retroceso.");
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 1"), 0);
  EXPECT_EQ(cuenta("movinv_det_" + y_ + " WHERE cab_id = 1"), 0);
  EXPECT_EQ(cuenta("movinv_ser_" + y_ + " WHERE cab_id = 1"), 0);
  EXPECT_EQ(cuenta("movinv_lot_" + y_ + " WHERE cab_id = 1"), 0);
  EXPECT_EQ(cuenta("movctb_cab_" + y_ + " WHERE id = 11"), 0);
  EXPECT_EQ(cuenta("movctb_det_" + y_ + " WHERE mov_id = 11"), 0);
  EXPECT_EQ(cuenta("movctb_doc_" + y_ + " WHERE mov_id = 11"), 0);
  // Nothing else: the other vouchers with their rows stay.
  EXPECT_EQ(cuenta("movinv_cab_" + y_), 8);
  EXPECT_EQ(cuenta("movinv_ser_" + y_), 1);
  EXPECT_EQ(cuenta("movctb_cab_" + y_), 3);
  EXPECT_EQ(cuenta("movctb_det_" + y_), 6);
  EXPECT_EQ(cuenta("movctb_doc_" + y_), 3);
  // The row leaves the grid; the others keep their numbers.
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"9", "3", "2"}));
  EXPECT_EQ(f->grid("tabinv").textMatrix(2, 0), "3");
}

// Whatever rows a document has (sales values, payments, taxes, delivery or
// production data...), the desk's delete takes them all, not only its lines,
// serials and lots.
TEST_F(FrmInvTest, DeleteLeavesNoRowOfTheVoucherInAnyTable) {
  signIn(uniqueId("jefe"), "A");
  teskal::testing::sembrarFilasHijas(root(), anio_, 1);
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  hl::clickCell(*f, "tabinv", fila(*f, "1"), 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 1"), 0);
  EXPECT_EQ(teskal::testing::tablasConFilas(root(), anio_, 1), std::vector<std::string>{});
}

// A voucher another session took meanwhile: the delete takes its row off
// the grid and the annulment lists again, neither telling anything more.
TEST_F(FrmInvTest, AVoucherGoneMeanwhileLeavesTheListAsAfterADeleteOrAnAnnulment) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  ASSERT_GT(fila(*f, "3"), 0);
  ASSERT_GT(fila(*f, "2"), 0);
  for (const char* id : {"3", "2"}) {
    root().execute("DELETE FROM movinv_det_" + y_ + " WHERE cab_id = " + id);
    root().execute("DELETE FROM movinv_cab_" + y_ + " WHERE cab_id = " + id);
  }
  const std::size_t antes = h.messages.size();
  hl::clickCell(*f, "tabinv", fila(*f, "3"), 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(fila(*f, "3"), 0);
  hl::clickCell(*f, "tabinv", fila(*f, "2"), 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(fila(*f, "2"), 0);
  ASSERT_EQ(h.messages.size(), antes + 2);
  EXPECT_EQ(h.messages.back().text,
            "Está seguro de querer Anular el comprobante seleccionado ? Una vez aceptado no hay "
            "retroceso.");
}

TEST_F(FrmInvTest, AnnulMarksTheVoucherAndItsAccountingVoucherOnly) {
  const std::string id = uniqueId("jefe");
  signIn(id, "A");
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  hl::clickCell(*f, "tabinv", fila(*f, "3"), 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-ANULAR");
  data::Recordset cab(
      root(), "SELECT cab_estado, modif_usuario, DATE(modif_fecha) AS f FROM movinv_cab_" + y_ +
                  " WHERE cab_id = 3");
  EXPECT_EQ(cab["cab_estado"].str(), "Anulado");
  EXPECT_EQ(cab["modif_usuario"].str(), id);
  data::Recordset ctb(root(), "SELECT id, mov_estado FROM movctb_cab_" + y_ + " ORDER BY id");
  std::vector<std::string> estados;
  for (; !ctb.eof(); ctb.moveNext()) estados.push_back(ctb["mov_estado"].str());
  EXPECT_EQ(estados, (std::vector<std::string>{"Activo", "Activo", "Activo", "Anulado"}));
  // Listed again at once, with total 0 and the marker.
  const int r = fila(*f, "3");
  ASSERT_GT(r, 0);
  EXPECT_EQ(f->grid("tabinv").textMatrix(r, 4), "**** anulado ****");
  EXPECT_EQ(f->grid("tabinv").value(r, 5), Decimal());
  // Counts annul nothing.
  hl::click(*f, "AMCBFIS");
  const auto dichos = h.messages.size();
  hl::click(*f, "CMD-ANULAR");
  EXPECT_EQ(h.messages.size(), dichos);
}

// A month locked by someone else after the list was drawn: the kernel refuses
// the void and the delete in its own words, and the voucher stays as it was.
TEST_F(FrmInvTest, AMonthLockedAfterListingRefusesVoidAndDeleteInTheKernelsWords) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  bloquear(mes_);
  for (const char* boton : {"CMD-ANULAR", "CMD-BORRAR"}) {
    SCOPED_TRACE(boton);
    h.messages.clear();
    hl::clickCell(*f, "tabinv", fila(*f, "3"), 1);
    h.answers.push_back(mb::kYes);
    hl::click(*f, boton);
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("está bloqueado"), std::string::npos)
        << h.messages.back().text;
    EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 3 AND cab_estado = 'Activo'"), 1);
  }
}

// The name column keeps 25 characters, not 25 bytes: names and comments with
// accents lose no letter and are never cut inside one.
TEST_F(FrmInvTest, NamesWithAccentsAreCutByCharacters) {
  signIn(uniqueId("jefe"), "A");
  root().execute(
      "UPDATE mae_terceros SET TER_NOMBRE = 'Ferretería Ñuñez y Compañía Limitada' WHERE TER_NIT "
      "= 800100200");
  root().execute(
      "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha, fis_comenta) VALUES "
      "(21, 1, ?, 'Conteo físico de la bodega principal'), (22, 1, ?, 'Revisión de góndolas "
      "añadidas después del inventario')",
      {dia(5), dia(5)});
  auto f = abrir();
  const auto& g = f->grid("tabinv");
  listar(*f, "AMCBCOM", calendario(mes_, 5), false);
  EXPECT_EQ(g.textMatrix(2, 4), "Ferretería Ñuñez y Compañ");
  listar(*f, "AMCBFIS", calendario(mes_, 5), false);
  ASSERT_EQ(ids(*f), (std::vector<std::string>{"21", "22"}));
  EXPECT_EQ(g.textMatrix(1, 4), "Conteo físico de la bodeg");
  EXPECT_EQ(g.textMatrix(2, 4), "Revisión de góndolas añad");
}

TEST_F(FrmInvTest, CountDocumentsListOpenAndDeleteByCompany) {
  signIn(uniqueId("jefe"), "A");
  h.standIn("STOCKDESK", "FRMFISICO");
  root().execute(
      "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha, fis_comenta) VALUES "
      "(21, 1, ?, 'Conteo general de la bodega principal de fin de mes'), "
      "(22, 1, ?, 'Segundo'), (23, 1, ?, 'Otro día'), (24, 2, ?, 'Otra empresa')",
      {dia(5), dia(5), dia(9), dia(5)});
  root().execute("INSERT INTO movinv_det_fis (cab_id, fis_codigo) VALUES (21, 'P1'), (24, 'P1')");
  auto f = abrir();
  listar(*f, "AMCBFIS", calendario(mes_, 5), false);
  const auto& g = f->grid("tabinv");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "CONTROLES DE INVENTARIO FISICO");
  EXPECT_EQ(g.textMatrix(0, 4), "Comentarios");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"21", "22"}));
  EXPECT_EQ(g.textMatrix(1, 4), "Conteo general de la bode");
  EXPECT_EQ(g.textMatrix(1, 1), "");
  hl::click(*f, "ChkMes");
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"21", "22", "23"}));
  // A double click opens the count; coming back does not list again.
  hl::clickCell(*f, "tabinv", 2, 1);
  hl::dblClickCell(*f, "tabinv", 2, 1);
  EXPECT_EQ(h.count("FRMFISICO"), 1);
  EXPECT_EQ(linkageFisico().id.value(), 22u);
  // Delete: header and lines of this company's document.
  hl::clickCell(*f, "tabinv", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(cuenta("movinv_cab_fis WHERE cab_id = 21"), 0);
  EXPECT_EQ(cuenta("movinv_det_fis"), 1);
  EXPECT_EQ(cuenta("movinv_cab_fis"), 3);
  EXPECT_EQ(ids(*f), (std::vector<std::string>{"22", "23"}));
  // A double click in a voucher class does nothing.
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  hl::clickCell(*f, "tabinv", 1, 1);
  const auto antes = h.messages.size();
  hl::dblClickCell(*f, "tabinv", 1, 1);
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(h.count("FRMFISICO"), 1);
}

// The count list's failures: a table that does not exist is told on the
// message line, a server warning (code 1) is passed over and the list goes on
// to its end, any other is told under its step and ends the list.
TEST_F(FrmInvTest, TheCountListTellsEachFailureAsItsCourseSays) {
  signIn(uniqueId("jefe"), "A");
  root().execute(
      "INSERT INTO movinv_cab_fis (cab_id, empresa, fis_fecha, fis_comenta) VALUES "
      "(31, 1, ?, 'Conteo')",
      {dia(5)});
  auto f = abrir();
  listar(*f, "AMCBFIS", calendario(mes_, 5), false);
  ASSERT_EQ(ids(*f), std::vector<std::string>{"31"});
  struct Devuelve {
    data::Connection& c;
    ~Devuelve() {
      c.execute("DROP VIEW IF EXISTS movinv_cab_fis");
      c.execute("RENAME TABLE movinv_cab_fis_fuera TO movinv_cab_fis");
      c.execute("DROP FUNCTION IF EXISTS prueba_falla");
    }
  } devuelve{root()};
  root().execute("RENAME TABLE movinv_cab_fis TO movinv_cab_fis_fuera");
  const struct {
    const char* senal;    // what the table's reading raises; none: no table
    const char* mensaje;  // the box; none: no box
    const char* linea;    // the message line
  } casos[] = {
      {nullptr, nullptr, "Año Sin Tablas de Movimiento"},
      {"SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", nullptr, ""},
      {"SET MESSAGE_TEXT = 'falla de prueba'",
       "Se generó error en el Método Abre RS             -  Error Id. falla de prueba", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senal ? c.senal : "sin tabla");
    root().execute("DROP VIEW IF EXISTS movinv_cab_fis");
    if (c.senal) {
      root().execute(std::string("CREATE OR REPLACE FUNCTION prueba_falla() RETURNS INT NO SQL "
                                 "BEGIN SIGNAL SQLSTATE '45000' ") +
                     c.senal + "; RETURN 0; END");
      root().execute(
          "CREATE VIEW movinv_cab_fis AS SELECT * FROM movinv_cab_fis_fuera WHERE "
          "prueba_falla() = 0");
    }
    h.messages.clear();
    hl::menu(*f, "MnuRefresh");
    EXPECT_EQ(f->label("txtMensaje").caption(), c.linea);
    EXPECT_EQ(f->grid("tabinv").rows(), 1);
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  }
}

TEST_F(FrmInvTest, KitsFillTheListOnePerKitAndWarehouse) {
  signIn(uniqueId("jefe"), "A");
  linkageEmpresa().tipo = "Quorvantis";
  root().execute(
      "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod) VALUES "
      "(1, 'K1', '001', 3, 'P1'), (1, 'K1', '001', 3, 'P2'), (1, 'K1', '002', 9, 'P1'), "
      "(2, 'K9', '001', 3, 'P1')");
  auto f = abrir();
  hl::click(*f, "AMCBKIT");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "ADMINISTRACION KIT");
  // No rights are asked for the kits: the commands stay as the purchases left them.
  for (const char* c : {"CMD-NUEVO", "CMD-ANULAR", "CMD-BORRAR", "CMD-IMPRIMIR"})
    EXPECT_TRUE(f->control(c).enabled()) << c;
  EXPECT_FALSE(f->control("Calendario").visible());
  EXPECT_FALSE(f->control("CBO-COMP").visible());
  const auto& g = f->grid("tabinv");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(
      g.textMatrix(1, 4),
      "     K1                   001                  0003-Almacén Norte" + std::string(37, ' '));
  EXPECT_EQ(g.textMatrix(2, 4).substr(47), "0009-" + std::string(50, ' ')) << "no such warehouse";
  EXPECT_EQ(g.value(1, 6), Decimal());
  // Without the kits' table the message line says so, and no box.
  root().execute("RENAME TABLE movinv_kit TO movinv_kit_fuera");
  const auto antes = h.messages.size();
  hl::menu(*f, "MnuRefresh");
  root().execute("RENAME TABLE movinv_kit_fuera TO movinv_kit");
  EXPECT_EQ(f->label("txtMensaje").caption(), "Año Sin Tablas de Movimiento");
  EXPECT_EQ(h.messages.size(), antes);
  // Refresh lists the kits again; delete and annul find nothing.
  hl::menu(*f, "MnuRefresh");
  EXPECT_EQ(g.rows(), 3);
  hl::clickCell(*f, "tabinv", 1, 1);
  hl::click(*f, "CMD-BORRAR");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
  h.messages.clear();
  hl::click(*f, "CMD-ANULAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
  // Print takes the kit selected: a kit code that is no product fails its
  // read, and the desk shows the failure.
  hl::click(*f, "CMD-IMPRIMIR");
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Movimiento Inventarios");
  // A failure outside a component line's reading names no method.
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método      ", 0), 0u)
      << h.messages.back().text;
  EXPECT_NE(h.messages.back().text.find("No hay registro actual"), std::string::npos)
      << h.messages.back().text;
}

TEST_F(FrmInvTest, PrintAndLabelsTakeTheIdAsReadAndCallByName) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  // An empty list selects nothing: the labels go on with the id 0 as read,
  // to the picker.
  listar(*f, "AMCBCOM", calendario(mes_, 9), false);
  ASSERT_TRUE(ids(*f).empty());
  h.standIn("LAYOUTPICK", "FRMLAYOUTPICKTO");
  hl::click(*f, "CMD-ETIQUETA");
  EXPECT_EQ(h.count("FRMLAYOUTPICKTO"), 1);
  EXPECT_EQ(f->text("TxtId").text(), "0");
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // The label picker closed without a choice: no label routine, and the
  // list is not reloaded meanwhile.
  hl::clickCell(*f, "tabinv", 2, 1);
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-ETIQUETA");
  EXPECT_EQ(h.count("FRMLAYOUTPICKTO"), 2);
  EXPECT_EQ(linkageFormatos().tipo.trimmed(), "BARRAS");
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(f->grid("tabinv").row(), 2);
  EXPECT_EQ(f->text("TxtId").text(), "1");
  // A format chosen: the label routine writes the voucher's labels for it
  // and the report program is started on them.
  const auto kwx = teskal::testing::programaReportesDePrueba(folder());
  ::teskal::testing::programaReportes(kwx.c_str());
  h.script("FRMLAYOUTPICKTO", [](Form&) { linkageFormatos().formato = "ETIQUETA1"; });
  hl::click(*f, "CMD-ETIQUETA");
  unsetenv("TESKAL_PROGRAM_FILES");
  EXPECT_EQ(h.messages.size(), antes);
  std::ifstream datos(teskal::testing::esperarArchivo(folder() / "llamada"));
  std::string plantilla;
  std::getline(datos, plantilla, '\r');
  EXPECT_EQ(plantilla.substr(0, plantilla.find_last_not_of(' ') + 1),
            "TEMPLATE=REPORTES\\ETIQUETA1");
}

TEST_F(FrmInvTest, ReversalUndoesTheLegalisationOnceAndRefusesOtherVouchers) {
  signIn(uniqueId("jefe"), "A");
  root().execute(
      "UPDATE movinv_det_" + y_ +
      " SET det_com_leg = 'CM', det_num_leg = '55', det_cantidad_leg = 20 WHERE cab_id = 6");
  comprobante(16, 1, 6, "SA", "1");
  auto f = abrir();
  listar(*f, "AMCBSAL", calendario(mes_, 9), false);
  hl::menu(*f, "mnurevleg");
  EXPECT_EQ(h.messages.back().text, "Debe Seleccionar un Comprobante");
  listar(*f, "AMCBSAL", calendario(mes_, 5), true);
  hl::clickCell(*f, "tabinv", 1, 1);
  h.answers.push_back(mb::kNo);
  hl::menu(*f, "mnurevleg");
  EXPECT_EQ(cuenta("movinv_det_" + y_ + " WHERE cab_id = 6 AND det_com_leg = 'CM'"), 1);

  h.answers.push_back(mb::kYes);
  hl::menu(*f, "mnurevleg");
  EXPECT_EQ(h.messages.back().text,
            "El proceso ha sido reversado. Debe anular el comprobante de compra generado.");
  data::Recordset det(root(), "SELECT det_com_leg, det_num_leg, det_cantidad_leg FROM movinv_det_" +
                                  y_ + " WHERE cab_id = 6");
  EXPECT_EQ(det["det_com_leg"].str() + det["det_num_leg"].str(), "");
  EXPECT_EQ(det["det_cantidad_leg"].decimal(), Decimal());
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 6 AND cab_estado = 'Anulado'"), 1);
  EXPECT_EQ(cuenta("movctb_cab_" + y_ + " WHERE id = 16 AND mov_estado = 'Anulado'"), 1);
  EXPECT_EQ(f->grid("tabinv").textMatrix(1, 4), "**** anulado ****") << "listed again";

  // Now annulled: refused with the routine's reason, no success text.
  hl::clickCell(*f, "tabinv", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "mnurevleg");
  EXPECT_EQ(h.messages.back().text, "El comprobante no existe o no está activo");
  // A voucher that legalised nothing is refused and left active.
  root().execute("UPDATE movinv_cab_" + y_ + " SET cab_estado = 'Activo' WHERE cab_id = 6");
  hl::menu(*f, "MnuRefresh");
  hl::clickCell(*f, "tabinv", 1, 1);
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "mnurevleg");
  EXPECT_EQ(h.messages.back().text, "El comprobante no legalizó mercancía en consignación");
  EXPECT_EQ(cuenta("movinv_cab_" + y_ + " WHERE cab_id = 6 AND cab_estado = 'Activo'"), 1);
}

TEST_F(FrmInvTest, ToolsOpenByNameAndTheDeskListsAgainWhenBack) {
  signIn(uniqueId("jefe"), "A");
  auto f = abrir();
  listar(*f, "AMCBCOM", calendario(mes_, 5), true);
  const struct {
    const char* menu;
    const char* forma;
    bool espera;
  } casos[] = {{"MnuModCompras", "FRMMODCOMPRAS", true},
               {"MnuRecostear", "FRMRECOSTEA", true},
               {"MnuBodCons2", "FRMCONSIGNA2", true},
               {"mnuMonitor", "FrmMonitor1", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    h.standIn("STOCKDESK", c.forma);
    // A voucher saved meanwhile shows when the desk is active again.
    root().execute("UPDATE movinv_cab_" + y_ + " SET cab_fec = ? WHERE cab_id = 4", {dia(5)});
    root().execute("INSERT INTO movinv_det_" + y_ +
                   " (cab_id, det_cod, det_bod, det_total) VALUES (4, 'P1', 1, 1)");
    hl::menu(*f, c.menu);
    ASSERT_EQ(h.shown.back().name, c.forma);
    EXPECT_EQ(h.shown.back().modal, c.espera);
    if (!c.espera) hl::closeBox(*h.shown.back().form);
    EXPECT_NE(fila(*f, "4"), 0);
    root().execute("DELETE FROM movinv_det_" + y_ + " WHERE cab_id = 4");
  }
  // In the count class coming back lists nothing again.
  h.standIn("STOCKDESK", "FRMFISICO");
  hl::click(*f, "AMCBFIS");
  root().execute("INSERT INTO movinv_cab_fis (empresa, fis_fecha) VALUES (1, ?)",
                 {Date::today().text()});
  hl::click(*f, "CMD-NUEVO");
  EXPECT_TRUE(ids(*f).empty());
  hl::menu(*f, "MnuRefresh");
  EXPECT_EQ(ids(*f).size(), 1u);
  // The keep-alive runs on the desk's connection and keeps the desk open.
  hl::tick(*f, "KeepAlive");
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

// The keep-alive on a lost connection tells it and ends the desk, as it does
// any failure the server reports, except a missing table and short code 1;
// so does a tick on a connection lost under another procedure of the desk.
TEST_F(FrmInvTest, TheKeepAliveEndsTheDeskOnALostConnectionOrAServerFailure) {
  const std::string id = uniqueId("jefe");
  signIn(id, "A");
  const auto perder = [&] {
    data::Recordset rs(root(), "SELECT id FROM information_schema.processlist WHERE user = ?",
                       {id});
    for (; !rs.eof(); rs.moveNext()) teskal::testing::terminarConexion(root(), rs["id"].int64());
  };
  auto f = abrir();
  perder();
  hl::menu(*f, "MnuRefresh");
  const std::size_t dichos = h.messages.size();
  ASSERT_GE(dichos, 1u) << "the list tells its own failure";
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), dichos + 1);
  EXPECT_EQ(h.messages.back().text,
            "Se generó error en el Método KeepAlive           -  Error Id. La conexión no está "
            "abierta");
  EXPECT_FALSE(f->isOpen());
  h.messages.clear();

  f = abrir();
  perder();
  hl::tick(*f, "KeepAlive");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  EXPECT_EQ(
      h.messages[0].text.find("Se generó error en el Método KeepAlive           -  Error Id. "), 0u)
      << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());

  f = abrir();
  teskal::testing::KeepAliveQueFalla keepAlive{root()};
  const struct {
    const char* cuerpo;
    bool cierra;
  } casos[] = {
      {"SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'", false},
      {"SELECT * FROM tabla_que_no_existe", false},
      {"SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Servidor en mantenimiento'", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cuerpo);
    // (run as its definer, so the missing table is missing, not refused)
    keepAlive.fallar(c.cuerpo);
    h.messages.clear();
    hl::tick(*f, "KeepAlive");
    EXPECT_EQ(f->isOpen(), !c.cierra);
    if (!c.cierra) {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text,
              "Se generó error en el Método KeepAlive           -  Error Id. Servidor en "
              "mantenimiento");
    EXPECT_FALSE(f->timer("KeepAlive").enabled());
  }
}

}  // namespace
}  // namespace teskal::stock
