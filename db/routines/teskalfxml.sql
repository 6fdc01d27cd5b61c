-- A text as XML character data or attribute value: the five markup
-- characters escaped, & first so nothing is escaped twice; NULL gives ''.
CREATE OR REPLACE FUNCTION teskalfxml(p_texto TEXT)
  RETURNS TEXT
  DETERMINISTIC
  NO SQL
  SQL SECURITY INVOKER
RETURN REPLACE(REPLACE(REPLACE(REPLACE(REPLACE(IFNULL(p_texto, ''), '&', '&amp;'), '<', '&lt;'),
                                       '>', '&gt;'), '"', '&quot;'), '''', '&apos;');
