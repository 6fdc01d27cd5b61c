-- The equipment master keeps its group, its two years and its guarantee
-- kilometres as the text of their boxes, as it keeps every other box: blank
-- where nothing was chosen or typed. The numbers stored until now become
-- their digits, and the 0 that stood for "none" becomes blank.
ALTER TABLE taller_equipos
  MODIFY eq_grupo VARCHAR(20) NOT NULL DEFAULT '',
  MODIFY eq_anom VARCHAR(4) NOT NULL DEFAULT '',
  MODIFY eq_anof VARCHAR(4) NOT NULL DEFAULT '',
  MODIFY eq_kmg VARCHAR(20) NOT NULL DEFAULT '';

UPDATE taller_equipos
   SET eq_grupo = IF(eq_grupo = '0', '', eq_grupo),
       eq_anom = IF(eq_anom = '0', '', eq_anom),
       eq_anof = IF(eq_anof = '0', '', eq_anof),
       eq_kmg = IF(eq_kmg = '0', '', eq_kmg)
 WHERE '0' IN (eq_grupo, eq_anom, eq_anof, eq_kmg);
