-- An instrument's maintenance frequency is a number of uses of up to eleven
-- digits, as its box takes them: INT UNSIGNED stopped at 4,294,967,295.
ALTER TABLE mae_instrumental MODIFY frecuencia BIGINT UNSIGNED NOT NULL DEFAULT 0;
