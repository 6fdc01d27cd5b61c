-- The documents of the company p_empresa that the user numbered p_usuario
-- listed in tmp_exportapdf to export their PDFs (the desk's "Exportar a PDF
-- por lotes"): each record's id and PDF file name, by id, for the signer to
-- copy, so that it need not know the records' tables. It runs with the
-- caller's rights.
CREATE OR REPLACE PROCEDURE sp_fe_lote_pdf(IN p_empresa INT UNSIGNED,
                                           IN p_usuario BIGINT UNSIGNED)
  READS SQL DATA
  SQL SECURITY INVOKER
BEGIN
  SELECT f.id, f.pdf_nom
    FROM tmp_exportapdf t JOIN movinv_cab_fe f ON f.id = t.id
   WHERE t.nit_user = p_usuario AND f.empresa = p_empresa
   ORDER BY f.id;
END;
