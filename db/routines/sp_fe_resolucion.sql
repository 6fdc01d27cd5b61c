-- The numbering resolutions the authority answered for a prefix (trailing
-- blanks do not count), newest resolution first, of the company in
-- @fe_empresa (the numbering-resolutions dialog sets it on its connection
-- before the call; the call itself takes the prefix alone).
CREATE OR REPLACE PROCEDURE sp_fe_resolucion(IN p_prefijo VARCHAR(5))
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT ResolutionNumber, ResolutionDate, Prefix, FromNumber, ToNumber, ValidDateFrom,
         ValidDateTo, TechnicalKey
    FROM fe_rangos
   WHERE empresa = @fe_empresa AND Prefix = RTRIM(IFNULL(p_prefijo, ''))
   ORDER BY CONCAT(SUBSTRING(ResolutionDate, 1, 4), SUBSTRING(ResolutionDate, 6, 2),
                   SUBSTRING(ResolutionDate, 9, 2)) DESC, id DESC;
END;
