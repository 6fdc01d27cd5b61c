// MNUCTB: the form's controls, its working fields and its event map.
#include "erp/menu/mnuctb.h"

#include <stdexcept>

#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/session/version_programa.h"
#include "erp/erp_forms.h"

using namespace teskal;
using forms::Event;

// One table drives the control, its flag and its handlers, so a new row gets all three without
// other code here. The array is a function static, built once and never destroyed before the
// program ends. The handlers of enlazarEventos rely on that, since they keep references to its
// rows.
const std::array<MNUCTB::Modulo, 15>& MNUCTB::modulos() {
  static const std::array<Modulo, 15> m{{
      {"CMD-REPORTES", "Reportes del Sistema TeskalERP", "FrmReportes", "", "reportes.png", 551,
       327, true, 50},
      {"CMD-MAESTROS", "Mantenimiento de datos maestros", "FRMMAE", "MASTERDESK.DLL",
       "maestros.png", 14, 18, true, 50},
      {"CMD-MOVCTB", "Mantenimiento de comprobantes de movimiento contable", "FRMMOVCTB",
       "LEDGERDESK.DLL", "movctb.png", 123, 19, true, 50},
      {"CMD-CONSCTB", "Consulta transacciones Contables", "FRMLEDGERVIEW", "LEDGERVIEW.DLL",
       "consctb.png", 235, 17, true, 50},
      {"CMD-MOVTES", "Mantenimiento de comprobantes de Tesorería", "FRMMOVTES", "TREASDESK.DLL",
       "movtes.png", 349, 17, true, 50},
      {"CMD-MOVINV", "Mantenimiento de Inventarios", "FRMINV", "STOCKDESK.DLL", "movinv.png", 453,
       33, false, 50},
      {"CMD-CONSINV", "Consulta Kárdex de Inventarios", "FRMSTOCKVIEW", "STOCKVIEW.DLL",
       "consinv.png", 561, 34, false, 50},
      {"CMD-MOVFAC", "Mantenimiento de comprobantes de ventas", "FRMVEN", "SALESDESK.DLL",
       "movfac.png", 21, 147, false, 50},
      {"CMD-NOMINA", "Administración de Nómina", "FRMNOM", "PAYDESK.DLL", "nomina.png", 122, 150,
       false, 50},
      {"CMD-PRODUCCION", "Producción y Fabricación", "FRMFAB", "PLANTDESK.DLL", "produccion.png",
       350, 151, false, 50},
      {"CMD-FACELEC", "Facturación Electrónica", "FRMFE", "EINVDESK.DLL", "facelec.png", 230, 156,
       false, 50},
      {"CMD-PRESUP", "Administración de Presupuestos", "FRMPRESUP", "BUDGETDESK.DLL", "presup.png",
       465, 145, false, 50},
      {"CMD-TALLER", "Administración de Servicio Ténico", "MNUTALLER", "REPAIRDESK.DLL",
       "taller.png", 583, 163, false, 50},
      {"CMD-CREDITO", "Administración de Créditos", "FRMCRED", "LOANDESK.DLL", "credito.png", 35,
       289, false, 50},
      {"CMD-EDS", "Administración de Estaciones de Servicio", "FRMEDS", "FUELDESK.DLL", "eds.png",
       150, 285, false, 100},
  }};
  return m;
}

MNUCTB::MNUCTB() : Form("MNUCTB") {
  setLibrary(erp::kLibrary);
  // Every form binds the session records by name; binding them here makes
  // them exist before the first procedure runs.
  conexionAdo();
  conexionImg();
  conexionOtros();
  linkageBd();
  linkageVer();
  linkageActualizar();
  linkageConexion();
  linkageUsuario();
  linkageEmpresa();
  linkageOtrosEmpresa();
  linkageLogoEmpresa();
  linkagePathTeskal();
  lkClave();
  linkageDefaultInv();
  linkageFormatoFec();
  variablesLinkage();

  // The order matters: enlazarEventos binds handlers by name to buttons that declararControles
  // adds, so the controls come first.
  declararControles();
  declararMenu();
  enlazarEventos();
  // Stopped, at its design interval, until the session start gives it its own.
  timer("KeepAlive").setInterval(30000);
}

void MNUCTB::declararControles() {
  using namespace forms;
  // The design title. VESTIR_VENTANA replaces it once a company is chosen; a start that ends
  // earlier leaves this text in place.
  setCaption("TeskalERP - Sistema de Información Administrativa y Contable Ver. 2024");
  setIcon(common::picture("icoctb.png"));
  setPosition(8, 86);
  setSize(1094, 641);
  setFont({"MS Sans Serif", 8.25});

  add<MenuBar>("CfMenu1");
  auto& fecha = add<TextBox>("TxtFecha", {633, 16, 68, 19});
  fecha.setText("2024/04/02");
  fecha.setVisible(false);
  auto& registros = add<Label>("LblReg", {321, 590, 114, 27});
  registros.setCaption("000000");
  registros.setVisible(false);

  // This button is not a row of modulos(), so the loop below gives it neither a flag in opciones_
  // nor the play handlers. Its right is asked at the click, through comando and the option code
  // "A".
  auto& prophor = add<PictureButton>("CMD-PROPHOR", {550, 468, 120, 150});
  prophor.setPictures(common::picture("prophor.png"), {}, {}, common::picture("prophor_gris.png"));
  prophor.setToolTip("Propiedad Horizontal");
  prophor.setFont({"Arial", 8.25});
  prophor.setVisible(false);

  auto& version = add<Label>("lblversion", {116, 429, 115, 28});
  version.setCaption(common::kVersionPrograma);
  version.setVisible(false);

  add<AnimatedButton>("AniGIF1", {441, 200, 250, 250})
      .setAnimation(common::picture("centro.png"), 1, 50);

  // The design position comes from the table and the size is fixed at 100 by 120. ORGANIZAR_BARRA
  // later shows the buttons and moves them, so a row with visible set to false, such as
  // CMD-MOVINV, stays hidden until then.
  for (const Modulo& m : modulos()) {
    auto& b = add<AnimatedButton>(m.boton, {m.left, m.top, 100, 120});
    b.setAnimation(common::picture(m.picture), 3, m.frameMs);
    b.setToolTip(m.toolTip);
    b.setVisible(m.visible);
    // The key is stored as the table writes it, while opcion() looks up the upperName form. A
    // table name must therefore already be in upper case, or its flag would not be found.
    opciones_[m.boton] = 'N';  // until the rights step allows it
  }

  auto& logo = add<PictureBox>("ImgLogo", {713, 403, 350, 210});
  logo.setBorder(false);
  logo.setStretch(true);

  auto& notas = add<Grid>("TABNOTAS", {712, 30, 350, 372});
  // No heading row: every row is a message (the label above is the heading).
  notas.setCols(2);
  notas.setFixedRows(0);
  notas.setRows(0);
  notas.setColWidth(0, 2160);
  // In twips, and CARGAR_ALERTAS derives its line length from it. At 15 twips per pixel, 5100
  // gives 340 pixels; a character at 12 points is taken as 12 * 96 / 72 * 0.58 = 9.28 pixels, so
  // 36 characters fit a line. Changing the width moves the line breaks.
  notas.setColWidth(1, 5100);
  notas.setEditable(false);
  notas.setSelectionMode(Grid::SelectionMode::ByRow);
  notas.setFont({"MS Shell Dlg", 8.25});

  // The heading of the panel: white text on a transparent background.
  auto& cabecera = add<Label>("LblNotas", {714, 3, 348, 28});
  cabecera.setCaption("Notificaciones y Alertas");
  cabecera.setForeColor(0xFFFFFF);
  cabecera.setTransparent(true);

  // Hidden: their colours are those of the alert rows.
  struct Colores {
    const char* name;
    const char* caption;
    int left, top, back, fore;
  };
  // CARGAR_ALERTAS finds these labels by name from the row's type ("alerta", "notifica",
  // "informa") and copies both colours to the row's two cells. A renamed label must be renamed
  // there too.
  for (const Colores& c : {Colores{"lblAlerta", "alerta", 671, 70, 0xFF0000, 0xF5F5F5},
                           Colores{"lblNotifica", "notifica", 672, 101, 0xFFFF00, 0x004080},
                           Colores{"lblInforma", "Informa", 672, 132, 0x008000, 0xF5F5F5}}) {
    auto& l = add<Label>(c.name, {c.left, c.top, 31, 28});
    l.setCaption(c.caption);
    l.setBackColor(c.back);
    l.setForeColor(c.fore);
    l.setVisible(false);
  }

  auto& usuario = add<Label>("escUser", {40, 591, 399, 45});
  usuario.setCaption("Usuario");
  usuario.setTransparent(true);
  usuario.setFont({"MS Sans Serif", 12, true});

  // Declared last, so that once shown the notes are drawn over the panel, the
  // logo and the centre picture they cover.
  auto& info = add<TextBox>("txtInfoVer", {533, 27, 482, 586});
  info.setMultiLine(true);
  info.setScrollBars(true);
  info.setReadOnly(true);
  info.setToolTip("Registra cambios en la versión");
  info.setVisible(false);

  add<StatusBar>("BarraEstado").setSimpleText("Estado");
  // Starts the outside programs: the report program and the calculator.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
}

void MNUCTB::enlazarEventos() {
  // Any of these clicks ends the opening phase. While menuEnInicio_ is still 'S', botonPlayEnd
  // opens nothing, so a play that ends during the set-up cannot start a module.
  auto despejar = [this] { menuEnInicio_ = 'N'; };
  on(Event::Click, despejar);
  on(Event::Resized, &MNUCTB::redimensionar);
  // The whole session start hangs on this event: constructing the form only builds it, and showing
  // it runs INICIAR_SESION.
  on(Event::Opened, &MNUCTB::INICIAR_SESION);
  on("CMD-PROPHOR", Event::Click,
     [this] { comando("A", "FRMMOVPH", "CONDODESK.DLL", /*llamar=*/false); });
  on("AniGIF1", Event::Click, despejar);
  on("AniGIF1", Event::DblClick, [] {});
  // The click only plays the frames, and the end of the play opens the form; both handlers check
  // the flag. Capturing m by reference is valid because it names a row of the static table, not a
  // copy local to the loop.
  for (const Modulo& m : modulos()) {
    on(m.boton, Event::Click, [this, &m] { botonClick(m); });
    on(m.boton, Event::PlayEnd, [this, &m] { botonPlayEnd(m); });
  }
}

// The name is matched in any case. An unknown button throws instead of answering 'N', so a
// misspelt name shows up at once and is not taken for a refusal.
char MNUCTB::opcion(std::string_view boton) const {
  auto it = opciones_.find(forms::upperName(boton));
  if (it == opciones_.end()) throw std::logic_error("MNUCTB: no hay botón " + std::string(boton));
  return it->second;
}

// A code that was never asked counts as refused, so before the rights step every command stays
// shut. The code is matched exactly, case included.
bool MNUCTB::permitido(std::string_view codigo) const {
  auto it = permisos_.find(std::string(codigo));
  return it != permisos_.end() && it->second;
}

// Returns a reference in both cases, hence the static empty string for a button that has no
// settings yet. A reference to a temporary would dangle.
const std::string& MNUCTB::ajustesImagen(std::string_view boton) const {
  static const std::string ninguno;
  auto it = ajustes_.find(forms::upperName(boton));
  return it == ajustes_.end() ? ninguno : it->second;
}
