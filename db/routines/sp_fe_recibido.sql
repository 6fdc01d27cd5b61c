-- The writer of the documents suppliers sent a company (movinv_cab_fe_prv),
-- as the authority's client loads them for a work row of tmp_control_feprov:
-- sp_fe_recibido stores the document and answers the work row with the new
-- row's id (a code the company loaded before is refused by its unique key,
-- nothing stored); sp_fe_recibido_rechazo answers the work row with why
-- nothing was stored (a work row the session writes itself). Neither commits
-- its caller's work; the writer runs as its definer, for a caller who holds
-- the company's electronic documents (fn_fe_derecho, db/routines/sp_fe_estado.sql),
-- on a work row of its own.
CREATE OR REPLACE PROCEDURE sp_fe_recibido(IN p_trabajo INT UNSIGNED, IN p_empresa INT UNSIGNED,
                                           IN p_cufe VARCHAR(200), IN p_num VARCHAR(18),
                                           IN p_fec DATE, IN p_nit BIGINT UNSIGNED,
                                           IN p_prv VARCHAR(100), IN p_mun VARCHAR(20),
                                           IN p_pago TEXT, IN p_nota TEXT, IN p_xml LONGTEXT)
  MODIFIES SQL DATA
  SQL SECURITY DEFINER
BEGIN
  DECLARE v_usuario VARCHAR(256);
  DECLARE v_invocador VARCHAR(128) DEFAULT LOWER(SUBSTRING_INDEX(SESSION_USER(), '@', 1));
  DECLARE CONTINUE HANDLER FOR NOT FOUND BEGIN END;
  -- Whole or nothing: a failure goes back to where this call started,
  -- whatever its caller does next (docs/numbering_and_transactions.md).
  DECLARE EXIT HANDLER FOR SQLEXCEPTION
  BEGIN
    IF @k_fe_recibido THEN
      BEGIN
        DECLARE CONTINUE HANDLER FOR 1305 BEGIN END;
        ROLLBACK TO SAVEPOINT k_fe_recibido;
      END;
    END IF;
    RESIGNAL;
  END;
  BEGIN
    DECLARE CONTINUE HANDLER FOR 1178 SET @k_fe_recibido = FALSE;
    SET @k_fe_recibido = TRUE;
    SAVEPOINT k_fe_recibido;
  END;
  IF NOT fn_fe_derecho(p_empresa) THEN
    SIGNAL SQLSTATE '45000'
      SET MESSAGE_TEXT = 'Su usuario no tiene permiso para cargar documentos electrónicos';
  END IF;
  -- The document is loaded under the user who asked for it on the desk: the
  -- caller itself (the work row is the session's to write, so it cannot name
  -- another), or anyone for the installation.
  SELECT tmp_crea_usuario INTO v_usuario FROM tmp_control_feprov WHERE tmp_id = p_trabajo;
  IF v_usuario IS NULL THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'No existe el registro de cargue';
  END IF;
  IF LOWER(RTRIM(v_usuario)) <> v_invocador AND NOT fn_cuenta_global(v_invocador) THEN
    SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'El registro de cargue es de otro usuario';
  END IF;
  INSERT INTO movinv_cab_fe_prv (empresa, fep_cufe, doc_num, doc_fec, doc_nit, doc_prv, doc_mun,
                                 si_xml, doc_pago, doc_nota, fep_usr, fep_xml)
  VALUES (p_empresa, p_cufe, p_num, p_fec, p_nit, p_prv, p_mun, 1, p_pago, p_nota, v_usuario,
          p_xml);
  UPDATE tmp_control_feprov SET tmp_pid = LAST_INSERT_ID(), tmp_pmensaje = ''
   WHERE tmp_id = p_trabajo;
END;

CREATE OR REPLACE PROCEDURE sp_fe_recibido_rechazo(IN p_trabajo INT UNSIGNED,
                                                   IN p_mensaje TEXT)
  MODIFIES SQL DATA
  SQL SECURITY INVOKER
BEGIN
  UPDATE tmp_control_feprov SET tmp_pid = 0, tmp_pmensaje = p_mensaje WHERE tmp_id = p_trabajo;
END;
