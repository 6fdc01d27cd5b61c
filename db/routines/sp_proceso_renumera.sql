-- The accounting vouchers of one type in one year renumbered from a start:
-- sp_proceso_renumera(empresa, año, tipo, inicio), inside the caller's
-- transaction (FRMRENUMCTB holds the type's counter first and sets it after,
-- both through the counters' definer procedures). Every voucher of the type,
-- annulled ones included, in date and then id order, takes the next number
-- from `inicio`; the control documents and the bank rows of its own lines
-- that carried its number carry the new one. Answers one row: primero,
-- ultimo (NULL when the year has no voucher of the type) and cantidad.
CREATE OR REPLACE PROCEDURE sp_proceso_renumera(IN p_empresa INT UNSIGNED, IN p_ano INT,
                                                IN p_tipo VARCHAR(5), IN p_inicio BIGINT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    DROP TEMPORARY TABLE IF EXISTS rn_mapa;
    RESIGNAL;
  END;
  IF p_ano IS NULL OR p_ano NOT BETWEEN 1900 AND 2099 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año no válido';
  END IF;
  IF p_inicio IS NULL OR p_inicio < 1 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El número inicial debe ser mayor a cero';
  END IF;
  SET @rn_emp = p_empresa, @rn_tip = TRIM(p_tipo), @rn_ini = p_inicio;
  DROP TEMPORARY TABLE IF EXISTS rn_mapa;
  CREATE TEMPORARY TABLE rn_mapa (id INT UNSIGNED PRIMARY KEY, viejo VARCHAR(18) NOT NULL,
                                  nuevo VARCHAR(18) NOT NULL);
  EXECUTE IMMEDIATE CONCAT('SELECT COUNT(*) INTO @rn_n FROM movctb_cab_', p_ano,
                           ' WHERE empresa = ? AND mov_tipo = ? FOR UPDATE')
    USING @rn_emp, @rn_tip;
  EXECUTE IMMEDIATE CONCAT(
    'INSERT INTO rn_mapa (id, viejo, nuevo) ',
    'SELECT id, mov_num, CAST(? + ROW_NUMBER() OVER (ORDER BY mov_fec, id) - 1 AS CHAR) ',
    '  FROM movctb_cab_', p_ano, ' WHERE empresa = ? AND mov_tipo = ?')
    USING @rn_ini, @rn_emp, @rn_tip;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movctb_doc_', p_ano, ' d JOIN rn_mapa m ON m.id = d.mov_id ',
    '   SET d.ldoc_num = m.nuevo WHERE d.ldoc_tipdoc = ? AND d.ldoc_num = m.viejo')
    USING @rn_tip;
  EXECUTE IMMEDIATE CONCAT(
    'UPDATE movctb_bco_', p_ano, ' b JOIN rn_mapa m ON m.id = b.mov_id ',
    '   SET b.lbco_num = m.nuevo WHERE b.lbco_tipo = ? AND b.lbco_num = m.viejo')
    USING @rn_tip;
  EXECUTE IMMEDIATE CONCAT('UPDATE movctb_cab_', p_ano,
                           ' c JOIN rn_mapa m ON m.id = c.id SET c.mov_num = m.nuevo');
  SELECT MIN(CAST(nuevo AS UNSIGNED)) AS primero, MAX(CAST(nuevo AS UNSIGNED)) AS ultimo,
         COUNT(*) AS cantidad
    FROM rn_mapa;
  DROP TEMPORARY TABLE rn_mapa;
END;
