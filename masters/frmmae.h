#pragma once
// FRMMAE, the masters browser: the user picks a category of master records,
// sees its records in the grid TAB-MAE, and adds, opens, edits or deletes
// them; each record is edited in its category's record form, which answers in
// VARIABLES-EXTERNAS. One file per concern:
//   frmmae.cpp             controls, event map, start-up, activation, close
//   frmmae_categorias.cpp  the category buttons, filters and rights
//   frmmae_listas.cpp      the lists of the core categories
//   frmmae_registros.cpp   add, edit, open by code: the record forms' dispatch
//   frmmae_otras_categorias.cpp  the special categories and their lists
//   frmmae_exportar.cpp    the rental contracts' export
//   frmmae_borrar.cpp      deleting the selected record
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/records/lookup_records.h"
#include "common/session/keep_alive.h"
#include "masters/categorias.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/records.h"

// How a special list reports and lays out: whether it names its steps
// ("CUENTA REGISTROS", "CARGA REGISTROS", "LEE REGISTROS") and reports a
// failed read, whether its count names the step the form set last, and
// whether each column gets the left alignment and blank format too.
struct InformeLista {
  bool pasos = false;
  bool cuentaConUltimoPaso = false;
  bool ajustes = true;
};

class FRMMAE : public teskal::forms::Form {
 public:
  FRMMAE();

  // A grid column of a special list: header, width, the field shown (by its
  // select-list name) and the characters it keeps; a number column shows the
  // field as a number. A column without field stays empty.
  struct Celda {
    const char* cabecera;
    int ancho;
    const char* campo;
    std::size_t corte = 60;
    bool numero = false;
  };

  // The current category ("P ", "p ", ...); blank until one is chosen.
  std::string categoriaActual() const { return categoria_.str(); }

 private:
  // frmmae.cpp
  void declararControles();
  void declararMenu();
  void abierto();
  void activado();
  void cerrado();
  void ubicarEspeciales();
  void accesos();
  // Counts the records of a list into numRegistros_; a failure is reported
  // and leaves the previous count.
  void TRAE_NUMREGS(const std::string& sql, std::span<const teskal::data::Value> params,
                    std::string_view metodo = "CUENTA REGISTROS");
  // Asks the permission class; an error refuses.
  bool VALIDA_PERMISO(std::string_view opcion, std::string_view accion);
  // The form's report of a failed database step (silent for a missing table).
  void reportar(std::string_view metodo, const teskal::data::DbError& e);
  void reportarPaso(const teskal::data::DbError& e);
  bool esAdministrador() const;
  std::uint32_t empresa() const;
  int anoDeLaCaja() const;

  // frmmae_categorias.cpp
  void elegir(const teskal::masters::Categoria& c);
  void elegirEspecial(const teskal::masters::Categoria& c);
  void derechos(const teskal::masters::Categoria& c);
  void MOSTRAR_CAT();
  void MOSTRAR_CATFAM();
  void MOSTRAR_CATGRU();
  // The code of a classification combo's chosen entry (characters 51-70);
  // blank for the blank entry.
  std::string codigoElegido(const char* combo) const;
  void MOSTRAR_CATSUB();
  void cambioCboCat();
  void salidaAno();
  void salidaCodigo();

  // frmmae_otras_categorias.cpp
  bool listarEspecial();
  void listaEspecial(const char* titulo, std::span<const Celda> celdas, int columnas,
                     const std::string& desde, std::span<const teskal::data::Value> valores,
                     const std::string& orden, const std::string& contar = "COUNT(*)",
                     InformeLista informe = {});
  void listaCodigoNombre(const char* titulo, const char* tabla, const char* cabecera,
                         int anchoCodigo, int anchoNombre, const char* codigo, const char* nombre,
                         InformeLista informe = {});
  void MOSTRAR_LTRIBUTOS();
  void MOSTRAR_LTRIB();
  void MOSTRAR_LIVA();
  void MOSTRAR_LICO();
  void MOSTRAR_LGDS();
  void MOSTRAR_LTIPV();
  void MOSTRAR_LDEST();
  void MOSTRAR_LCOE();
  void MOSTRAR_LINM();
  void MOSTRAR_LPOS();
  void MOSTRAR_LQUOV();
  void MOSTRAR_LLUMB();
  void MOSTRAR_LPRES();
  void MOSTRAR_CATINM();
  // The contract export of the Tools menu.
  void exportarContratos();

  // frmmae_listas.cpp
  void listarActual();  // OptCod and OptNom
  void MOSTRAR_LPRO();
  void MOSTRAR_LSUB();
  void MOSTRAR_LGRU();
  void MOSTRAR_LFAM();
  void MOSTRAR_LZON();
  void MOSTRAR_LBOD();
  void MOSTRAR_LPROY();
  void MOSTRAR_LCEN();
  void MOSTRAR_LSUC();
  void MOSTRAR_LPUC();
  void MOSTRAR_LCOM();
  void MOSTRAR_LTER();
  struct Columna {
    const char* cabecera;
    int ancho;
    bool numero = false;
  };
  // Steps 1-3 of every list: heading, grid layout; answers the order clause.
  void prepararLista(const char* titulo, const Columna& c0, const Columna& c1);
  // A company's master listed by cod and nombre.
  void listaSimple(const char* titulo, const char* tabla, const Columna& c0, const Columna& c1,
                   std::size_t corteCodigo);
  bool porCodigo() const;
  bool abrirLista(teskal::data::Recordset& rs, const std::string& sql,
                  std::span<const teskal::data::Value> params);
  void mostrarCuenta();

  // frmmae_registros.cpp
  void adicionar();
  void editar();
  void abrirCodigo();
  void pucEstandar();
  void llamarRegistro(bool tecleado);
  // The record's code from a grid row, as the record forms read it.
  std::string codigoDeFila(teskal::masters::CodigoFila forma, int fila) const;
  void aplicarResultado();
  bool filaMuestra(int fila, const std::string& codigo) const;
  int filaDelCodigo(const std::string& codigo) const;

  // frmmae_borrar.cpp
  void MENSAJE_BORRAR_REGISTRO();

  teskal::data::Connection conexion_;
  // A failure, a lost connection too, is told on every tick and the browser
  // stays, to try again on the next on the connection as it is (nothing opens
  // it again); short code 1 and a missing table are passed over.
  teskal::common::KeepAlive keepAlive_{*this, "KeepAlive", conexion_, [] {
                                         teskal::common::KeepAliveCall c;
                                         c.failure =
                                             teskal::common::KeepAliveFailure::ReportEveryTick;
                                         c.reopenClosed = false;
                                         return c;
                                       }()};
  teskal::records::Text<2> categoria_;
  teskal::VARIABLES_A_ENVIAR_T datosEnvio_;  // DATOS-ENVIO
  std::uint64_t numRegistros_ = 0;
  // The step in progress of a list that names its steps; kept between lists.
  std::string metodo_;
  std::string archivoContratos_;  // the last export's path, offered again
};
