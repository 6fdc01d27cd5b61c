-- A level of the chart keeps the length its mask's digits add up to, which
-- the statements give as the level's length even where it passes the code.
ALTER TABLE rep_niveles ADD COLUMN IF NOT EXISTS largo INT NOT NULL DEFAULT 0 AFTER nivel;
