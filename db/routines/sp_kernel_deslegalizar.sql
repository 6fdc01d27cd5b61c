-- Undoes what the save of a sales document (company, year, cab_id) legalised,
-- as movinv_leg recorded it, in the prior documents of that year and the one
-- before: each line (and each lot row it was taken from) gets its quantity
-- back and loses the marks naming the document (det_com_leg, det_num_leg,
-- det_fec_leg; a mark another document left there, the purchase of a
-- consigned line's say, stays); each prior
-- header loses the document's marks (cab_num_fac, and cab_leg_tip/cab_leg_num
-- a delivery note leaves on its orders) and, when nothing of it stays
-- legalised, goes from 'Factura' or 'Remisión' back to 'Activo'. The record
-- is then removed, so a second call changes nothing.
--
--   sp_kernel_deslegalizar(empresa, año, cab_id): the void's step, for a
--     document stored 'Anulado' (an active one keeps what it took: refused),
--     for a user with the sales module in the company (fn_kernel_derecho,
--     "5"), inside the caller's transaction, which it neither starts nor
--     commits (the void itself, by the inventory kernel, checks its month).
--   sp_kernel_deslegalizar_filas(empresa, año, cab_id): the work, run by the
--     void's step and by the kernel's delete (sp_kernel_eliminar_documento,
--     before the header goes) with their rights; sessions do not run it.
CREATE OR REPLACE PROCEDURE sp_kernel_deslegalizar(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                   IN p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_estado VARCHAR(20);
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_kernel_deslegalizar THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_kernel_deslegalizar;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_kernel_deslegalizar = FALSE;
    SET @k_kernel_deslegalizar = TRUE;
    SAVEPOINT k_kernel_deslegalizar;
  END;
  IF NOT fn_kernel_derecho(p_empresa, '5') THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para anular documentos de venta en la empresa';
  END IF;
  IF p_anio IS NULL OR p_anio < 1901 OR p_anio > 9999 THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Año inválido';
  END IF;

  -- Bound to the stored header, not to the caller's moment: only a voided
  -- document gives back what it took (the delete does it in the kernel).
  SET @deslegaliza_estado = NULL;
  EXECUTE IMMEDIATE CONCAT('SELECT cab_estado INTO @deslegaliza_estado FROM movinv_cab_', p_anio,
                           ' WHERE empresa = ? AND cab_id = ? FOR UPDATE')
    USING p_empresa, p_cab_id;
  SET v_estado = @deslegaliza_estado, @deslegaliza_estado = NULL;
  IF IFNULL(v_estado, '') <> 'Anulado' THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Lo legalizado se devuelve solo al anular o eliminar el documento';
  END IF;
  CALL sp_kernel_deslegalizar_filas(p_empresa, p_anio, p_cab_id);
END;

CREATE OR REPLACE PROCEDURE sp_kernel_deslegalizar_filas(IN p_empresa INT UNSIGNED, IN p_anio INT,
                                                         IN p_cab_id INT UNSIGNED)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  DECLARE v_fin BOOLEAN DEFAULT FALSE;
  DECLARE v_ano INT;
  DECLARE v_dets, v_lots, v_cabs LONGTEXT;
  -- The rows read of movinv_leg, as a table of the statements below.
  DECLARE v_filas TEXT DEFAULT CONCAT(
    'JSON_TABLE(?, ''$[*]'' COLUMNS (cab INT UNSIGNED PATH ''$.cab'', ',
    'det INT UNSIGNED PATH ''$.det'', lot INT UNSIGNED PATH ''$.lot'', ',
    'q DECIMAL(16, 4) PATH ''$.q'')) j');
  DECLARE c CURSOR FOR
    SELECT DISTINCT leg_ano FROM movinv_leg
     WHERE empresa = p_empresa AND cab_ano = p_anio AND cab_id = p_cab_id
       AND leg_ano IN (p_anio, p_anio - 1)
     ORDER BY leg_ano;
  DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_fin = TRUE;

  -- The document's own type and number, as its marks hold them.
  SET @deslegaliza_tip = '', @deslegaliza_num = '';
  EXECUTE IMMEDIATE CONCAT('SELECT cab_tip, cab_num INTO @deslegaliza_tip, @deslegaliza_num ',
                           'FROM movinv_cab_', p_anio, ' WHERE empresa = ? AND cab_id = ?')
    USING p_empresa, p_cab_id;
  SET v_fin = FALSE;  -- a document already gone raised NOT FOUND above

  OPEN c;
  anios: LOOP
    FETCH c INTO v_ano;
    IF v_fin THEN
      LEAVE anios;
    END IF;
    -- What the document took of the year, read first: the writes below name
    -- their rows by key (fn_kernel_ids) and lock no other, and whether a
    -- prior header keeps anything legalised is read before the header is
    -- written (a read of its lines feeding the UPDATE would share-lock
    -- every line, and a session holding one would hold the void).
    SET @deslegaliza_filas = NULL;
    SELECT JSON_ARRAYAGG(JSON_OBJECT('cab', leg_cab_id, 'det', leg_det_id, 'lot', leg_lot_id,
                                     'q', CAST(leg_cantidad AS CHAR)))
      INTO @deslegaliza_filas
      FROM movinv_leg
     WHERE empresa = p_empresa AND cab_ano = p_anio AND cab_id = p_cab_id AND leg_ano = v_ano;
    SET v_dets = fn_kernel_ids(@deslegaliza_filas, 'det', NULL),
        v_lots = fn_kernel_ids(@deslegaliza_filas, 'lot', NULL),
        v_cabs = fn_kernel_ids(@deslegaliza_filas, 'cab', NULL);
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', v_ano, ' d JOIN (SELECT det, SUM(q) AS q FROM ', v_filas,
      ' GROUP BY det) l ON l.det = d.det_id ',
      'SET d.det_cantidad_leg = d.det_cantidad_leg - l.q WHERE d.det_id IN (', v_dets, ')')
      USING @deslegaliza_filas;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_lot_', v_ano, ' t JOIN (SELECT det, lot, SUM(q) AS q FROM ', v_filas,
      ' WHERE j.lot <> 0 GROUP BY det, lot) l ON l.lot = t.lot_id AND l.det = t.det_id ',
      'SET t.lot_leg = t.lot_leg - l.q WHERE t.lot_id IN (', v_lots, ')')
      USING @deslegaliza_filas;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_det_', v_ano, ' d ',
      'SET d.det_com_leg = '''', d.det_num_leg = '''', d.det_fec_leg = NULL ',
      'WHERE d.det_id IN (', v_dets, ') AND d.det_com_leg = ? AND d.det_num_leg = ?')
      USING @deslegaliza_tip, @deslegaliza_num;
    SET @deslegaliza_cabezas = NULL;
    EXECUTE IMMEDIATE CONCAT(
      'SELECT JSON_ARRAYAGG(JSON_OBJECT(''cab'', c.cab, ''queda'', EXISTS (SELECT 1 ',
      'FROM movinv_det_', v_ano, ' d WHERE d.cab_id = c.cab AND d.det_cantidad_leg <> 0))) ',
      'INTO @deslegaliza_cabezas FROM (SELECT DISTINCT cab FROM ', v_filas, ') c')
      USING @deslegaliza_filas;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_cab_', v_ano, ' h JOIN JSON_TABLE(?, ''$[*]'' COLUMNS ',
      '(cab INT UNSIGNED PATH ''$.cab'', queda INT PATH ''$.queda'')) l ON l.cab = h.cab_id ',
      'SET h.cab_num_fac = IF(h.cab_num_fac = CONCAT(RPAD(?, 5, '' ''), '' '', ?), '''', ',
      'h.cab_num_fac), h.cab_estado = IF(h.cab_estado IN (''Factura'', ''Remisión'') AND ',
      'l.queda = 0, ''Activo'', h.cab_estado) WHERE h.cab_id IN (', v_cabs, ')')
      USING IFNULL(@deslegaliza_cabezas, '[]'), @deslegaliza_tip, @deslegaliza_num;
    EXECUTE IMMEDIATE CONCAT(
      'UPDATE movinv_cab_', v_ano, ' h SET h.cab_leg_tip = '''', h.cab_leg_num = '''' ',
      'WHERE h.cab_id IN (', v_cabs, ') AND h.cab_leg_tip = ? AND h.cab_leg_num = ?')
      USING @deslegaliza_tip, @deslegaliza_num;
  END LOOP;
  CLOSE c;

  DELETE FROM movinv_leg
   WHERE empresa = p_empresa AND cab_ano = p_anio AND cab_id = p_cab_id
     AND leg_ano IN (p_anio, p_anio - 1);
END;
