// make-masters-pictures FOLDER
// Draws the masters browser's button pictures into FOLDER: one 150 x 30 plate
// per category or command, with its name, and a grey twin for a refused one;
// the inventory desk's class buttons use plates of the same kind.
// They are committed under masters/pictures; run it again only to change them:
//   QT_QPA_PLATFORM=offscreen make-masters-pictures masters/pictures
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>
#include <iostream>

#include "tools/product_mark.h"

namespace {

using teskal::tools::kAzul;
using teskal::tools::kAzulClaro;

// Turns a table of file names, captions and colour pairs into PNG files, two for one entry. main
// walks kPlacas and has placa paint the coloured and then the grey version in memory, and escribir
// puts the result on disk. A new button therefore needs just a new row in the table. The first
// write that fails ends the run with exit code 1, and the files written before it stay in the
// folder.
struct Placa {
  const char* archivo;
  const char* texto;
  QColor claro, oscuro;
};

// Dark shade first, light shade second, while the rows of kPlacas give the light one first, as
// claro and oscuro stand in Placa.
const QColor kVerde(0x2E, 0x7D, 0x4F), kVerdeClaro(0x4C, 0xAF, 0x73);
const QColor kAmbar(0xB0, 0x6A, 0x10), kAmbarClaro(0xE0, 0x9A, 0x3A);
const QColor kRojo(0xA3, 0x2A, 0x2A), kRojoClaro(0xD3, 0x55, 0x55);

// The first column is a base name without extension, because main appends ".png" or "_gris.png".
// The captions hold accented UTF-8 text and so go through fromUtf8 wherever they are measured or
// drawn.
const Placa kPlacas[] = {
    {"mae_puc", "Plan de Cuentas", kAzulClaro, kAzul},
    {"mae_comctb", "Comprobantes Contables", kAzulClaro, kAzul},
    {"mae_terceros", "Terceros", kAzulClaro, kAzul},
    {"mae_sucursales", "Sucursales", kAzulClaro, kAzul},
    {"mae_centros", "Centros de Costo", kAzulClaro, kAzul},
    {"mae_proyectos", "Proyectos", kAzulClaro, kAzul},
    {"mae_adicionar", "Adicionar", kVerdeClaro, kVerde},
    {"mae_editar", "Editar", kAmbarClaro, kAmbar},
    {"mae_eliminar", "Eliminar", kRojoClaro, kRojo},
    {"mae_pucleg", "Puc Estándar", kVerdeClaro, kVerde},
    {"mae_inmwiz", "Asistente Inmuebles", kVerdeClaro, kVerde},
    {"mae_cominv", "Comprob. Inventarios", kAzulClaro, kAzul},
    {"mae_comfac", "Comprob. Ventas", kAzulClaro, kAzul},
    {"mae_bodegas", "Bodegas", kAzulClaro, kAzul},
    {"mae_zonas", "Zonas de Venta", kAzulClaro, kAzul},
    {"mae_familias", "Familias", kAzulClaro, kAzul},
    {"mae_grupos", "Grupos", kAzulClaro, kAzul},
    {"mae_subgrupos", "SubGrupos", kAzulClaro, kAzul},
    {"mae_productos", "Productos", kAzulClaro, kAzul},
    {"mae_iva", "Tarifas de IVA", kAzulClaro, kAzul},
    {"mae_ico", "Impuesto al Consumo", kAzulClaro, kAzul},
    {"mae_tributos", "Otros Tributos", kAzulClaro, kAzul},
    {"mae_estados", "Estados de Producción", kAzulClaro, kAzul},
    {"mae_puntosventa", "Puntos de Venta", kAzulClaro, kAzul},
    {"mae_contratos", "Contratos", kAzulClaro, kAzul},
    {"mae_instrumental", "Instrumental", kAzulClaro, kAzul},
    {"mae_coeficientes", "Coeficientes", kAzulClaro, kAzul},
    {"mae_inmuebles", "Inmuebles", kAzulClaro, kAzul},
    {"mae_tributaria", "Formularios DIAN", kAzulClaro, kAzul},
    {"mae_gds", "GDS", kAzulClaro, kAzul},
    {"mae_tiposviaje", "Tipos de Viaje", kAzulClaro, kAzul},
    {"mae_destinos", "Destinos", kAzulClaro, kAzul},
    // The classes of the inventory documents' desk, each named as it opens.
    {"inv_compras", "Compras", kAzulClaro, kAzul},
    {"inv_devcompras", "Devoluciones Compras", kAzulClaro, kAzul},
    {"inv_entradas", "Otras Entradas", kAzulClaro, kAzul},
    {"inv_salidas", "Otras Salidas", kAzulClaro, kAzul},
    {"inv_conteos", "Conteos y Saldos", kAzulClaro, kAzul},
    {"inv_kit", "Mantener Kit", kAzulClaro, kAzul},
    {"inv_etiquetas", "Imprimir Etiquetas", kAzulClaro, kAzul},
};

// gris changes colours only. Shape, font size and text position are the same in both twins, so
// swapping one for the other does not make the caption jump.
QImage placa(const Placa& p, bool gris) {
  QImage img(150, 30, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter g(&img);
  g.setRenderHint(QPainter::Antialiasing);
  g.setRenderHint(QPainter::TextAntialiasing);
  QLinearGradient fondo(0, 0, 0, 30);
  fondo.setColorAt(0, gris ? QColor(0xC8, 0xC8, 0xC8) : p.claro);
  fondo.setColorAt(1, gris ? QColor(0x9A, 0x9A, 0x9A) : p.oscuro);
  g.setPen(QPen(gris ? QColor(0x80, 0x80, 0x80) : p.oscuro.darker(130), 1));
  g.setBrush(fondo);
  // A pen one pixel wide is centred on the outline, so the half-pixel inset puts the border
  // exactly on the outermost pixels, 0 to 149 across and 0 to 29 down.
  g.drawRoundedRect(QRectF(0.5, 0.5, 149, 29), 6, 6);
  QFont f("DejaVu Sans");
  f.setBold(true);
  // The largest size up to 12 pixels at which the name fits the plate.
  for (int px = 12; px >= 8; --px) {
    // The metrics are built anew for each size because they describe the font as it was when they
    // were made. A caption wider than 138 even at 8 pixels is still drawn at 8.
    f.setPixelSize(px);
    if (QFontMetrics(f).horizontalAdvance(QString::fromUtf8(p.texto)) <= 138) break;
  }
  g.setFont(f);
  g.setPen(gris ? QColor(0xEE, 0xEE, 0xEE) : Qt::white);
  g.drawText(QRectF(4, 0, 142, 30), Qt::AlignCenter, QString::fromUtf8(p.texto));
  return img;
}

bool escribir(const QImage& imagen, const QString& ruta) {
  QSaveFile archivo(ruta);
  // commit runs only after a successful open and encode. Otherwise the destructor drops the
  // temporary file and a picture already at ruta stays as it was.
  return archivo.open(QIODevice::WriteOnly) && imagen.save(&archivo, "PNG") && archivo.commit();
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the argument count: fonts need the application object, and it removes the options
  // Qt itself understands from argc.
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "uso: make-masters-pictures CARPETA\n";
    return 2;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  for (const Placa& p : kPlacas) {
    for (bool gris : {false, true}) {
      const QString nombre = QString(p.archivo) + (gris ? "_gris.png" : ".png");
      // The folder is not created here, so a missing one fails at the first plate.
      if (!escribir(placa(p, gris), carpeta + "/" + nombre)) {
        std::cerr << "no se pudo escribir " << nombre.toStdString() << "\n";
        return 1;
      }
    }
  }
  return 0;
}
