-- An hours concept's base may be any number the concepts form takes (up to
-- twelve whole digits): the hour base kept in per cent holds it.
ALTER TABLE nom_mae_conc MODIFY COLUMN nconc_horas_base DECIMAL(18,2) NOT NULL DEFAULT 0;
