# A dump of mariadb-dump without the session settings it repeats: around each
# trigger, routine and view it saves four settings, sets them and puts them
# back, some ten statements per object, which cost the server loading it a
# fifth of its work. Each setting is followed through the file and a
# statement is kept only where it changes what the session holds, with the
# saved value written out where one is put back; what the program does not
# follow (a setting of several values, one put back from a value it did not
# see) is kept as it is and forgets what it knew of the settings it names.
# The bodies of triggers and routines (between DELIMITER ;; and DELIMITER ;)
# are left untouched. Used by ./teskal test on the dump its keepers load.
BEGIN { cuerpo_de_objeto = 0 }
{
  linea = $0
  if (linea == "DELIMITER ;;") cuerpo_de_objeto = 1
  if (cuerpo_de_objeto) {
    print linea
    if (linea == "DELIMITER ;") cuerpo_de_objeto = 0
    next
  }
  # The header's character set: the collation named too, as SET NAMES gives
  # the set's own (the database's and every object's here).
  if (linea == "/*!40101 SET NAMES utf8mb4 */;") {
    print linea
    print "/*!40101 SET collation_connection = utf8mb4_general_ci */;"
    valor["character_set_client"] = "utf8mb4"
    valor["character_set_results"] = "utf8mb4"
    valor["collation_connection"] = "utf8mb4_general_ci"
    next
  }
  if (linea ~ /^\/\*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='[^',]*' \*\/;$/) {
    print linea
    v = linea
    sub(/^.*SQL_MODE=/, "", v)
    sub(/ \*\/;$/, "", v)
    valor["sql_mode"] = v
    next
  }
  # One setting given one value: "/*!50003 SET x = y */ ;" or "SET x = y;".
  asignacion = ""
  if (linea ~ /^\/\*![0-9]+ SET [@A-Za-z_]+ *= *('[^']*'|[^ ',;*]+) *\*\/ ?;$/) {
    asignacion = linea
    sub(/^\/\*![0-9]+ SET /, "", asignacion)
    sub(/ *\*\/ ?;$/, "", asignacion)
  } else if (linea ~ /^SET [@A-Za-z_]+ *= *('[^']*'|[^ ',;*]+) *;$/) {
    asignacion = linea
    sub(/^SET /, "", asignacion)
    sub(/ *;$/, "", asignacion)
  }
  if (asignacion == "") {
    if (linea ~ /^(\/\*![0-9]+ )?SET /) {
      l = tolower(linea)
      for (v in valor) if (index(l, v)) delete valor[v]
      for (v in guardado) if (index(l, v)) delete guardado[v]
    }
    print linea
    next
  }
  nombre = asignacion
  sub(/ *=.*$/, "", nombre)
  nombre = tolower(nombre)
  dato = asignacion
  sub(/^[^=]*= */, "", dato)
  # "@saved_x = @@x": what x holds, for when it is put back.
  if (nombre ~ /^@saved_/ && dato ~ /^@@/) {
    v = tolower(substr(dato, 3))
    if (v in valor) {
      guardado[nombre] = valor[v]
      next
    }
    delete guardado[nombre]
    print linea
    next
  }
  if (nombre ~ /^@/) {
    print linea
    next
  }
  if (dato ~ /^@/) {
    if (tolower(dato) in guardado) {
      dato = guardado[tolower(dato)]
    } else {
      delete valor[nombre]
      print linea
      next
    }
  }
  if ((nombre in valor) && valor[nombre] == dato) next
  valor[nombre] = dato
  print "/*!50003 SET " nombre " = " dato " */;"
}
