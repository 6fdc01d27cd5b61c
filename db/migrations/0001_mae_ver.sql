-- Installed database versions; the main menu reads the newest row.
CREATE TABLE mae_ver (
  id INT AUTO_INCREMENT PRIMARY KEY,
  db VARCHAR(10) NOT NULL DEFAULT '',
  paq_install BIGINT NOT NULL DEFAULT 0,
  fecha DATE NULL
);
