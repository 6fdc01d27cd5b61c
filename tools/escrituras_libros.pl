#!/usr/bin/perl
# The statements that write the books (docs/layers.md): every INSERT, UPDATE,
# DELETE or REPLACE of a movctb_ or movinv_ table in the files given, in any
# case, over any number of lines, and in a C++ string put together from
# pieces ("UPDATE " + tabla("movinv_det_") + " SET ..."; a variable that holds
# a table's name), and a C++ call that hands a book's table to insertRows or
# to a function or lambda of the file that writes. Prints "file:line: VERB
# table" for each one.
#
#   tools/escrituras_libros.pl cpp|sql FILE...
#
# In C++ only the words inside string literals are SQL; in a routine every
# word outside its comments is, the texts of dynamic SQL included. Tables of
# those families that are not the books (the period lock, the count's capture,
# the kits lent, the plant's work rows, the years' templates) are not
# reported.
use strict;
use warnings;

my $modo = shift @ARGV // '';
die "uso: escrituras_libros.pl cpp|sql FILE...\n" unless $modo eq 'cpp' || $modo eq 'sql';

my $no_libro = qr/^(?:movctb_bloqueo|movinv_kit|movinv_cab_fis|movinv_det_fis|movinv_fab_estados|movinv_fab_importa|\w+_tpl)$/;

# The file's text with comments blanked, quotes turned into \x02, a statement's
# end inside a literal blanked and each SQL verb marked with \x01; line ends
# kept where they were, so offsets give lines.
sub aplanar {
  my ($texto) = @_;
  my $sql = $modo eq 'sql';
  my $marcar = sub {
    my ($s) = @_;
    $s =~ s/;/ /g;
    $s =~ s/\b(insert|update|delete|replace)\b/\x01$1/gi;
    return $s;
  };
  my $comentario = sub { (my $c = $_[0]) =~ s/[^\n]/ /g; $c };
  my $patron = $sql
    ? qr{(--[^\n]*|\#[^\n]*|/\*.*?\*/)|('(?:\\.|''|[^'\\])*'|"(?:\\.|""|[^"\\])*"|`[^`]*`)}s
    : qr{(//[^\n]*|/\*.*?\*/)|(R"([^(\s]*)\(.*?\)\3"|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')}s;
  my $fuera = sub {
    my ($s) = @_;
    return $sql ? $marcar->($s) : $s;
  };
  my $r = '';
  my $pos = 0;
  while ($texto =~ /$patron/g) {
    my ($com, $lit) = ($1, $2);
    my $ini = $-[0];
    $r .= $fuera->(substr($texto, $pos, $ini - $pos));
    $pos = $+[0];
    if (defined $com) {
      $r .= $comentario->($com);
    } elsif ($lit =~ /^`/) {
      $r .= substr($lit, 1, -1) . '  ';
    } elsif ($lit =~ /^R"([^(\s]*)\(/s) {
      my $d = length($1) + 2;
      $r .= "\x02" . (' ' x ($d - 1)) . $marcar->(substr($lit, $d + 1, -($d))) . (' ' x ($d - 1)) . "\x02";
    } else {
      $r .= "\x02" . $marcar->(substr($lit, 1, -1)) . "\x02";
    }
  }
  $r .= $fuera->(substr($texto, $pos));
  return $r;
}

# The first book's table a piece of a statement names, directly or through a
# variable that holds its name.
sub libro {
  my ($texto, $guardan) = @_;
  while ($texto =~ /\b(mov(?:ctb|inv)_\w*)/g) {
    return $1 unless $1 =~ $no_libro;
  }
  while ($texto =~ /(@?[a-z_]\w*)/g) {
    return $1 if $guardan->{$1};
  }
  return undef;
}

for my $archivo (@ARGV) {
  open(my $fh, '<', $archivo) or die "$archivo: $!\n";
  local $/;
  my $texto = <$fh>;
  close $fh;
  next unless $texto =~ /mov(?:ctb|inv)_/i;
  my $plano = lc aplanar($texto);
  # The words that name a verb without writing: a routine created or
  # replaced, a trigger's event (AFTER INSERT ON), a list of privileges, a
  # read's lock (FOR UPDATE), an insert's ON DUPLICATE KEY UPDATE.
  $plano =~ s/(create\s+or\s+)\x01replace\b/$1 replace/g;
  $plano =~ s/(\b(?:for|key)\s+)\x01update\b/$1 update/g;
  $plano =~ s/\x01(insert|update|delete|replace)(?=\s*(?:,|\bon\b))/ $1/g;
  $plano =~ s/(,\s*)\x01(insert|update|delete|replace)\b/$1 $2/g;

  # Names that hold a book's table: a variable whose value starts with one.
  my %guardan;
  while ($plano =~ /(@?[a-z_]\w*)\s*(?::=|=|\bdefault\b)\s*[^;=\x01]{0,80}?\x02(mov(?:ctb|inv)_\w*)/g) {
    my ($nombre, $tabla) = ($1, $2);
    $guardan{$nombre} = 1 unless $tabla =~ $no_libro;
  }

  # A string put together by appending: `sql += ...` joins the statement that
  # gave `sql` its first piece.
  my @sentencias;
  my %ultima;
  while ($plano =~ /([^;]*)(?:;|$)/g) {
    my ($s, $ini) = ($1, $-[1]);
    last if $ini >= length($plano) && $s eq '';
    if ($s =~ /^\s*([a-z_]\w*)\s*\+=(.*)$/s && defined $ultima{$1}) {
      $sentencias[$ultima{$1}][0] .= ' ' . $2;
      next;
    }
    push @sentencias, [$s, $ini];
    $ultima{$1} = $#sentencias if $s =~ /\b([a-z_]\w*)\s*(?:=|\+=)/;
  }

  for my $sentencia (@sentencias) {
  my ($cuerpo, $base) = @$sentencia;
  while ($cuerpo =~ /\x01(insert|replace|update|delete)\b(?!\s*\()/g) {
    my ($verbo, $ini) = ($1, $+[0]);
    my $resto = substr($cuerpo, $ini);
    my $fin = $verbo eq 'update' ? qr/\bset\b/
            : $verbo eq 'delete' ? qr/\b(?:where|using|limit|order)\b/
            : qr/\b(?:values?|select|set|on\s+duplicate)\b|\s\(/;
    $resto =~ s/$fin.*//s;
    $resto =~ s/\x02//g;
    # A subquery beside the table written (UPDATE w JOIN (SELECT ... FROM
    # movinv_det_...) ...) is only read.
    1 while $resto =~ s/\(\s*select\b(?:[^()]++|(\((?:[^()]++|(?-1))*\)))*\)/ /g;
    # The tables the statement names before it says what it sets; in an
    # UPDATE of several tables, one joined is written only when the SET gives
    # a column of its alias.
    my ($cabeza, $unidas) = ($resto, '');
    if ($verbo eq 'update' && $resto =~ /\bjoin\b|,/) {
      ($cabeza, $unidas) = (substr($resto, 0, $-[0]), substr($resto, $-[0]));
    }
    my $tabla = libro($cabeza, \%guardan);
    if (!defined $tabla && $unidas ne '') {
      (my $asigna = substr($cuerpo, $ini)) =~ s/^.*?\bset\b//s;
      $asigna =~ s/\bwhere\b.*//s;
      $asigna =~ s/\x02//g;
      while ($unidas =~ /\b(mov(?:ctb|inv)_\w*)((?:\s*,\s*[\w.:()]+)?\s*\)?\s*\+?\s*(?:as\s+)?)(\w*)/g) {
        my ($t, $alias) = ($1, $3);
        next if $t =~ $no_libro;
        if ($alias eq '' || $alias =~ /^(?:on|join|set|where|inner|left|using)$/ ||
            $asigna =~ /\b\Q$alias\E\.\w+\s*=(?!=)/) {
          $tabla = $t;
          last;
        }
      }
    }
    next unless defined $tabla;
    my $linea = 1 + (substr($plano, 0, $base) =~ tr/\n//) + (substr($cuerpo, 0, $ini) =~ tr/\n//);
    printf "%s:%d: %s %s\n", $archivo, $linea, uc $verbo, $tabla;
  }
  }
  next unless $modo eq 'cpp';

  # The table handed to a writer: the data layer's insertRows, or a function
  # or lambda of the file that writes through what it is given, called with
  # a book's table.
  my %escritoras = (insertrows => 1);
  pos($plano) = 0;
  # A parameter list may hold parentheses of its own (a pointer to a
  # function: bool (*cual)(const Linea&)).
  while ($plano =~ /\b([a-z_]\w*)\s*(?:=\s*\[[^\]]*\]\s*)?(\((?:[^;{}()\[\]]++|(?2))*\))\s*(?:const\s*)?(?:->\s*[\w:<>]+\s*)?(\{(?:[^{}]++|(?3))*\})/g) {
    my ($nombre, $cuerpo) = ($1, $3);
    # The functions and lambdas inside its body are looked at too.
    pos($plano) = $-[3] + 1;
    next if $nombre =~ /^(?:if|for|while|switch|catch|return)$/;
    $escritoras{$nombre} = 1 if $cuerpo =~ /\x01(?:insert|replace|update|delete)\b(?!\s*\()/;
  }
  pos($plano) = 0;
  while ($plano =~ /\b([a-z_]\w*)\s*\(((?:[^()]++|\((?2)\))*)\)/g) {
    my ($nombre, $argumentos, $ini) = ($1, $2, $-[0]);
    # The calls inside the arguments (a lambda's body) are looked at too.
    pos($plano) = $-[2];
    next unless $escritoras{$nombre};
    next if substr($plano, $+[0]) =~ /^\s*(?:const\s*)?\{/;  # its own definition
    (my $a = $argumentos) =~ s/\x02//g;
    my $tabla;
    while ($a =~ /\b(mov(?:ctb|inv)_\w*)/g) {
      next if $1 =~ $no_libro;
      $tabla = $1;
      last;
    }
    next unless defined $tabla;
    my $linea = 1 + (substr($plano, 0, $ini) =~ tr/\n//);
    printf "%s:%d: %s %s\n", $archivo, $linea, uc $nombre, $tabla;
  }
}
