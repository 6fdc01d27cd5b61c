-- The period locks as the saves read them: a copy of movctb_bloqueo
-- (sys_periodos) that no session reads (SP_DERECHOS_SESION). A save reads its
-- month's lock under a share lock, so that it waits for a month being locked
-- at that moment and the lock waits for the saves already in it; but a row a
-- session may read it may lock (SELECT ... FOR UPDATE needs no more on this
-- server), and any session holding a company's lock row held every voucher
-- and document save of the company. The copy follows every write of
-- movctb_bloqueo in the same statement (its triggers below, as the
-- installation), whoever writes it: SP_GRABAR_BLOQUEO, the migrations, the
-- installation.
CREATE TABLE IF NOT EXISTS sys_periodos (
  empresa INT UNSIGNED NOT NULL,
  blq_ano SMALLINT UNSIGNED NOT NULL,
  blq_ene TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_feb TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_mar TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_abr TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_may TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_jun TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_jul TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_ago TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_sep TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_oct TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_nov TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_dic TINYINT UNSIGNED NOT NULL DEFAULT 0,
  blq_cie TINYINT UNSIGNED NOT NULL DEFAULT 0,
  PRIMARY KEY (empresa, blq_ano)
) ENGINE = InnoDB;

DELETE FROM sys_periodos;
INSERT INTO sys_periodos SELECT empresa, blq_ano, blq_ene, blq_feb, blq_mar, blq_abr, blq_may,
                                blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic,
                                blq_cie
                           FROM movctb_bloqueo;

CREATE TRIGGER IF NOT EXISTS movctb_bloqueo_sys_ai AFTER INSERT ON movctb_bloqueo FOR EACH ROW
  REPLACE INTO sys_periodos VALUES (NEW.empresa, NEW.blq_ano, NEW.blq_ene, NEW.blq_feb,
                                    NEW.blq_mar, NEW.blq_abr, NEW.blq_may, NEW.blq_jun,
                                    NEW.blq_jul, NEW.blq_ago, NEW.blq_sep, NEW.blq_oct,
                                    NEW.blq_nov, NEW.blq_dic, NEW.blq_cie);

CREATE TRIGGER IF NOT EXISTS movctb_bloqueo_sys_au AFTER UPDATE ON movctb_bloqueo FOR EACH ROW
BEGIN
  DELETE FROM sys_periodos WHERE empresa = OLD.empresa AND blq_ano = OLD.blq_ano;
  REPLACE INTO sys_periodos VALUES (NEW.empresa, NEW.blq_ano, NEW.blq_ene, NEW.blq_feb,
                                    NEW.blq_mar, NEW.blq_abr, NEW.blq_may, NEW.blq_jun,
                                    NEW.blq_jul, NEW.blq_ago, NEW.blq_sep, NEW.blq_oct,
                                    NEW.blq_nov, NEW.blq_dic, NEW.blq_cie);
END;

CREATE TRIGGER IF NOT EXISTS movctb_bloqueo_sys_ad AFTER DELETE ON movctb_bloqueo FOR EACH ROW
  DELETE FROM sys_periodos WHERE empresa = OLD.empresa AND blq_ano = OLD.blq_ano;
