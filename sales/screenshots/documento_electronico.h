#pragma once
// What the pictures of an electronic document saved end to end share: the
// programs it runs as built (XSIGNER, TAXWIRE, KWX2PDF, kwx) with a profile
// folder of their own, the save with every message read and accepted as a
// person does, and the wait for the report program's printout.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "common/session/session_records.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/screenshot.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/screenshot_walk.h"
#include "tests/support/test_database.h"

namespace teskal::testing::electronico {

// A fresh folder `nombre`-<pid> under the temporary one for the programs'
// profile; the report program's window is saved as the picture `impresa`.
// The installation's key the settings' secrets are sealed under is the
// pictures' own.
inline std::filesystem::path prepararProgramas(const std::string& nombre, const char* impresa) {
  namespace fs = std::filesystem;
  qt::application();  // before the pictures' folder is asked for
  const fs::path carpeta = fs::temp_directory_path() / (nombre + "-" + std::to_string(getpid()));
  fs::remove_all(carpeta);
  fs::create_directories(carpeta);
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  setenv("TESKAL_TEMP_ROOT", (carpeta / "perfil").c_str(), 1);
  // The shared temp folders, as choosing a company makes them.
  teskal::testing::carpetasCompartidas();
  setenv("TESKAL_PROGRAMA_XSIGNER", (bin / "XSIGNER").c_str(), 1);
  setenv("TESKAL_PROGRAMA_TAXWIRE", (bin / "TAXWIRE").c_str(), 1);
  setenv("TESKAL_PROGRAMA_KWX2PDF", KWX2PDF_PROGRAM, 1);
  ::teskal::testing::programaReportes(KWX_PROGRAM);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);  // the report program drawn as this test is
  setenv("TESKAL_KWX_CAPTURA", shot(impresa).toUtf8().constData(), 1);
  setenv("TESKAL_CLAVE_SECRETOS", "Y2xhdmUtZGUtbGFzLWltYWdlbmVzLWRlLXZlbnRhcy0=", 1);
  fs::remove(shot(impresa).toStdString());
  return carpeta;
}

// The programs' settings gone (and the test authority's, where one was
// named), and their folder.
inline void quitarProgramas(const std::filesystem::path& carpeta) {
  for (const char* v :
       {"TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE", "TESKAL_PROGRAMA_KWX2PDF",
        "TESKAL_PROGRAM_FILES", "TESKAL_KWX_CAPTURA", "TESKAL_TAXWIRE_CA", "TESKAL_CLAVE_SECRETOS"})
    unsetenv(v);
  std::filesystem::remove_all(carpeta);
}

// CMD-SALVAR pressed; each message read and its button pressed, the
// authority's answer ("Respuesta DIAN ...") kept as the picture `respuesta`,
// and, when `ventana` is given, the form's window with the answer over it,
// where the person sees it, as `sobreVentana`. The messages in the order shown.
inline std::vector<std::string> salvarLeyendo(forms::Form& f, const QString& respuesta,
                                              QWidget* ventana = nullptr,
                                              const QString& sobreVentana = {}) {
  std::vector<std::string> mensajes;
  teskal::testing::AlFrente respuestas([&](QWidget* frente) {
    auto* box = qobject_cast<QMessageBox*>(frente);
    if (!box) return;
    mensajes.push_back(box->text().toStdString());
    if (box->text().startsWith("Respuesta DIAN")) {
      EXPECT_TRUE(qt::saveScreenshot(box->window(), respuesta));
      if (ventana) {
        // The box over the middle of the window, as it shows there.
        QPixmap junta = ventana->grab();
        const QPixmap caja = box->window()->grab();
        QPainter pintor(&junta);
        pintor.drawPixmap((junta.width() - caja.width()) / 2, (junta.height() - caja.height()) / 2,
                          caja);
        pintor.end();
        EXPECT_TRUE(junta.save(sobreVentana)) << sobreVentana.toStdString();
      }
    }
    box->accept();
  });
  forms::headless::click(f, "CMD-SALVAR");
  respuestas.detener();
  return mensajes;
}

// The report program ends once it has saved its window as `impresa`.
inline void esperarImpresa(const QString& impresa) {
  const std::filesystem::path impreso = impresa.toStdString();
  for (int i = 0; i < 600 && !std::filesystem::exists(impreso); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

}  // namespace teskal::testing::electronico
