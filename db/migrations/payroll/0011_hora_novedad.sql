-- The clock time an hours novelty began at: with it the settlement splits
-- the hours into day and night (the company's working day and the legal
-- night in force on each day) and into working and rest days (Sundays and
-- the public holidays), each part at the surcharges in force on its day.
ALTER TABLE nom_det_nov ADD COLUMN IF NOT EXISTS dnov_hora TIME NULL AFTER dnov_fecini;

-- The change trigger names the columns changed: made again over the new one.
DROP TRIGGER IF EXISTS nom_det_nov_aud_au;
CALL sp_crear_triggers_aud_tabla('nom_det_nov');
