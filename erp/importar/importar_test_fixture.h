#pragma once
// What the workbook imports' tests share: the session of an ordinary user
// of company 1 with the main menu shown, workbooks written by the test in a
// folder of its own, and each import run on one the way the menu runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "erp/erp_forms.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/session_test.h"

namespace teskal::erp {

// Whether a person can reach the menu item: it and every submenu above it shown.
inline bool alcanzable(const forms::Control& item) {
  for (const forms::Control* c = &item; c != nullptr && c->kind() == forms::Kind::MenuItem;
       c = c->container())
    if (!c->visible()) return false;
  return true;
}

// The main menu of an administrator, its SUBMENUS hidden, and each of ITEMS
// run: clicked where the menu shows it, else its import called by the item's
// name as the program binds it. The headless toolkit cancels the workbook
// dialog each asks.
inline std::shared_ptr<MNUCTB> abrirImportaciones(forms::headless::Headless& h,
                                                  std::initializer_list<const char*> submenus,
                                                  std::initializer_list<const char*> items) {
  registerErpForms();
  linkageUsuario().clear();
  teskal::testing::usuarioAceptado("ana", "ANA", "A");
  auto f = std::make_shared<MNUCTB>();
  f->on(forms::Event::Opened, [] {});
  h.show(f);
  f->APLICAR_PERMISOS();
  for (const char* submenu : submenus) EXPECT_FALSE(f->menu(submenu).visible()) << submenu;
  for (const char* item : items) {
    if (alcanzable(f->menu(item))) {
      forms::headless::menu(*f, item);
      continue;
    }
    const auto importar = MNUCTB::importacion(item);
    EXPECT_NE(importar, nullptr) << item;
    if (importar != nullptr) importar(*f);
  }
  return f;
}

class ImportarFixture : public teskal::testing::SessionTest {
 protected:
  // After the test's masters: the user signed in and the menu shown.
  void entrar(const std::string& prefijo,
              std::initializer_list<const char*> opciones = {"1", "2", "4"}) {
    linkageEmpresa().codigo = 1;
    linkageEmpresa().elegida = "S";
    usuario_ = uniqueId(prefijo);
    signIn(usuario_, "U");
    grant(usuario_, "emp", "", "");
    for (const char* op : opciones) grant(usuario_, "op", op, "");
    // The accounting types the workbooks bring, as the user form grants them.
    for (const char* tipo : {"CC", "CE", "SI"}) grant(usuario_, "com", "", "", tipo);
    carpeta_ = std::filesystem::temp_directory_path() / ("teskal-" + prefijo + "-" + usuario_);
    std::filesystem::remove_all(carpeta_);
    std::filesystem::create_directories(carpeta_);
    menu_ = std::make_shared<MNUCTB>();
    menu_->on(forms::Event::Opened, [] {});
    h.show(menu_);
  }
  void TearDown() override {
    if (!carpeta_.empty()) std::filesystem::remove_all(carpeta_);
    // An import that a failure ended may leave the hourglass up: the next
    // case starts from the program's default pointer.
    forms::setMousePointer(forms::pointer::kDefault);
    SessionTest::TearDown();
  }

  // A workbook of these rows below a header row, in the test's folder.
  std::string libro(const teskal::testing::FilasLibro& filas) {
    const std::string ruta = (carpeta_ / ("libro" + std::to_string(++libros_) + ".xlsx")).string();
    teskal::testing::FilasLibro todas{{std::string("encabezado")}};
    todas.insert(todas.end(), filas.begin(), filas.end());
    teskal::testing::escribirXlsx(ruta, todas);
    return ruta;
  }

  // The import run on a workbook of these rows below a header row; the
  // messages it showed. The pointer and LblReg are back unless a failure of
  // the database was told (some imports leave them then).
  std::vector<std::string> importar(void (*importacion)(forms::Form&),
                                    const teskal::testing::FilasLibro& filas) {
    h.files.push_back(libro(filas));
    const std::size_t antes = h.messages.size();
    importacion(*menu_);
    std::vector<std::string> r;
    bool falla = false;
    for (std::size_t i = antes; i < h.messages.size(); ++i) {
      r.push_back(h.messages[i].text);
      falla = falla || h.messages[i].title == "Teskal - Valida Base de Datos";
    }
    if (!falla) {
      EXPECT_FALSE(menu_->label("LblReg").visible());
      EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
    }
    return r;
  }

  long long contar(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs[0].int64();
  }
  std::string valor(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.eof() ? "(ninguno)" : rs[0].str();
  }

  std::string usuario_;
  std::filesystem::path carpeta_;
  std::shared_ptr<MNUCTB> menu_;
  int libros_ = 0;
};

}  // namespace teskal::erp
