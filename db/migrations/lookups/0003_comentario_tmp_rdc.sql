-- The several-documents finder hands the cash receipt a comment of up to 1500
-- characters with its documents.
ALTER TABLE tmp_rdc_creditos MODIFY tmp_comenta VARCHAR(1500) NOT NULL DEFAULT '';
