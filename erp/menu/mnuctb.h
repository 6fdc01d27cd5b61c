#pragma once
// MNUCTB, the main menu: the start form of TeskalERP. Its Opened procedure is
// the session start (settings, version, splash, patches, login, company,
// window dressing, rights, toolbar, alerts); afterwards its menu bar and its
// animated toolbar buttons open the modules' entry forms by name. Closing it
// ends the program.
//
// The procedures are split by concern:
//   mnuctb.cpp           controls and event map
//   mnuctb_menu.cpp      the menu bar
//   mnuctb_inicio.cpp    the session start
//   mnuctb_vestir.cpp    window dressing, toolbar arrangement, layout on resize
//   mnuctb_permisos.cpp  options by the user's rights
//   mnuctb_comandos.cpp  module and utility commands
//   mnuctb_alertas.cpp   the alerts panel
//   mnuctb_keepalive.cpp the keep-alive
#include <array>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "common/session/keep_alive.h"
#include "erp/menu/leer_conexion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

class MNUCTB : public teskal::forms::Form {
 public:
  // One animated module button of the toolbar and what it opens.
  struct Modulo {
    const char* boton;
    const char* toolTip;
    const char* form;
    const char* library;  // empty: a form of the main program
    const char* picture;  // file under pictures/
    int left, top;        // design position
    bool visible;         // at open
    int frameMs;
  };
  static const std::array<Modulo, 15>& modulos();

  MNUCTB();

  // The import an item of the menu runs, by the item's exact name (none for
  // another name). The older system's files and the customers' submenus stay
  // hidden in the menu: their imports are reached by these names only.
  using Importacion = void (*)(teskal::forms::Form& menu);
  static Importacion importacion(std::string_view item);

  // --- the session start and its steps (public so tests run them one by one)
  void INICIAR_SESION();
  // Company colour, centre picture, status line, user label, logo, grid, title.
  void VESTIR_VENTANA();
  // Option flags, menu items and buttons by the user's rights; false when a
  // database failure ended the session start inside it.
  bool APLICAR_PERMISOS();
  // The module buttons shown and laid out in rows from the top-left corner.
  void ORGANIZAR_BARRA();
  void CARGAR_ALERTAS();
  // The keep-alive's tick (common/session/keep_alive.h), every 2000 ms from the end
  // of a successful session start.
  void MANTENER_CONEXION();

  // --- state the procedures share, for tests
  // "S" from the session start until the user's first click, then "N".
  char menuEnInicio() const { return menuEnInicio_; }
  // The option flag of a toolbar button: 'S' allowed, 'N' not.
  char opcion(std::string_view boton) const;
  // Whether the rights step allowed an option code ("1", "C1", ...).
  bool permitido(std::string_view codigo) const;
  // The three picture settings the rights step gave a button, in the order
  // given: 0x1C, 0x15 and 0x14 ("2|3|2,1" allowed, "2|3|0,0" refused; empty
  // while it keeps its design settings).
  const std::string& ajustesImagen(std::string_view boton) const;

 private:
  void declararControles();
  void declararMenu();
  void enlazarEventos();

  // toolbar pair
  void botonClick(const Modulo& m);
  void botonPlayEnd(const Modulo& m);
  // A menu command: opens or calls a form when the user's rights allow it.
  void comando(std::string_view codigos, std::string_view form, std::string_view library,
               bool llamar);
  void abrir(std::string_view form, std::string_view library, bool llamar);
  void redimensionar(teskal::forms::EventArgs& e);
  // The centre picture, the logo, the alerts panel and the user label placed
  // from the form's size.
  void acomodar();

  // session start helpers
  void fijarParametrosSesion();
  bool llamarFormulario(const char* form);
  void fallaInicio(const std::string& mensaje);
  // Reports a database failure of the start; true when it is passed over.
  bool fallaInicio(const teskal::data::DbError& e);
  // Runs a step of the start; false when the start must end.
  bool pasoInicio(const std::function<void()>& step);
  // Closes the menu once the running procedure returns.
  void cerrar();

  // Runs a database step; false when the procedure must end.
  bool paso(const std::function<void()>& step);

  std::string textoEstado() const;
  std::string tituloVentana() const;

  // rights helpers
  bool preguntar(std::string_view codigo);
  void negarBotones(std::initializer_list<const char*> botones);
  void permitirBotones(std::initializer_list<const char*> botones);

  char menuEnInicio_ = 'S';
  bool cerrando_ = false;
  bool derechosEnCurso_ = false;  // the rights step has begun: the menu may stay open
  teskal::erp::CONEXION_ELEGIDA_T elegida_;
  teskal::records::Digits<11> paqueteInstalado_;  // mae_ver's, for the patch check
  teskal::records::Text<20> metodo_;              // what the database error report names
  std::map<std::string, char> opciones_;          // toolbar button -> flag
  std::map<std::string, bool> permisos_;          // option code -> allowed
  std::map<std::string, std::string> ajustes_;    // toolbar button -> picture settings
  teskal::data::Connection conexion_;             // the menu's: alerts
  // The keep-alive's own, opened as the session start starts the timer: the
  // alerts close the menu's. A failing tick is told as the alerts tell theirs
  // (short code 1 passed over, a missing table ends the tick) and closes the
  // menu, which ends the program; a lost connection too. A fault found on
  // this side is told and the menu stays.
  teskal::data::Connection conexionKeepAlive_;
  teskal::common::KeepAlive keepAlive_{
      *this, "KeepAlive", conexionKeepAlive_,
      teskal::common::KeepAliveCall{.failure = teskal::common::KeepAliveFailure::CloseOnServerError,
                                    .lostClosesForm = true,
                                    .onlyLossCloses = true}};
};
