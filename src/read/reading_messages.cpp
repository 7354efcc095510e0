#include "read/reading_messages.h"

#include "read/decimal_text.h"

#include <cmath>
#include <initializer_list>

namespace marletcal {
namespace {

// Each language names the patterns as its printed titles do.
constexpr ReadingTexts English{
    .PatternNames = {"Calibration Pattern", "Black/Color Alignment Pattern", "Calibration Confirmation",
                     "Black/Color Alignment Confirmation"},
    .ValueToType = "{1}: type {2} (estimate {3}, quality {4}).",
    .ValueAtLimit = "{1}: the best value lies beyond the printed rows. Type {2}, the nearest end, then print the "
                    "pattern again and read it once more.",
    .OffsetWithin = "{1}: an offset of {2} steps remains, less than half a step: the value is right.",
    .OffsetBeyond = "{1}: an offset of {2} steps remains, half a step or more: print the pattern again and read "
                    "it.",
    .Refused = "The sheet cannot be read: {1}",
    .Reasons = {"no pattern was found on it.", "too few rows were found on it.",
                "a row is cut off and the rows cannot be placed. Scan the whole pattern.",
                "the rows' offsets do not follow their values closely enough. Scan it again, lying flat and "
                "straight.",
                "its black and colour lines look alike in black and white. Scan it in grey or colour."},
    .DecimalSeparator = '.',
};

constexpr ReadingTexts French{
    .PatternNames = {"Mire de Réglage", "Mire d'Alignement Noir/Couleur", "Confirmation du réglage bidirectionnel",
                     "Confirmation de l'alignement Noir/Couleur"},
    .ValueToType = "{1} : tapez {2} (estimation {3}, qualité {4}).",
    .ValueAtLimit = "{1} : la meilleure valeur se trouve au-delà des lignes imprimées. Tapez {2}, la valeur "
                    "extrême la plus proche, puis imprimez la mire à nouveau et lisez-la encore une fois.",
    .OffsetWithin = "{1} : il reste un décalage de {2} pas, moins d'un demi-pas : la valeur est juste.",
    .OffsetBeyond = "{1} : il reste un décalage de {2} pas, un demi-pas ou plus : imprimez la mire à nouveau et "
                    "lisez-la.",
    .Refused = "La feuille ne peut pas être lue : {1}",
    .Reasons = {"aucune mire n'y a été trouvée.", "trop peu de lignes y ont été trouvées.",
                "une ligne est coupée et les lignes ne peuvent pas être situées. Numérisez la mire entière.",
                "les décalages des lignes ne suivent pas assez leurs valeurs. Numérisez-la à nouveau, bien à plat "
                "et droite.",
                "ses lignes noires et couleur se ressemblent en noir et blanc. Numérisez-la en gris ou en couleur."},
    .DecimalSeparator = ',',
};

constexpr ReadingTexts German{
    .PatternNames = {"Justierungsmuster", "Schwarz/Farbe-Ausrichtungsmuster", "Bestätigung der Justierung",
                     "Bestätigung der Ausrichtung von Schwarz/Farbe"},
    .ValueToType = "{1}: Geben Sie {2} ein (Schätzung {3}, Güte {4}).",
    .ValueAtLimit = "{1}: Der beste Wert liegt jenseits der gedruckten Zeilen. Geben Sie {2} ein, den nächsten "
                    "Endwert, drucken Sie das Muster dann erneut und lesen Sie es noch einmal ein.",
    .OffsetWithin = "{1}: Es bleibt ein Versatz von {2} Schritten, weniger als ein halber Schritt: Der Wert "
                    "stimmt.",
    .OffsetBeyond = "{1}: Es bleibt ein Versatz von {2} Schritten, ein halber Schritt oder mehr: Drucken Sie das "
                    "Muster erneut und lesen Sie es ein.",
    .Refused = "Das Blatt kann nicht gelesen werden: {1}",
    .Reasons = {"Darauf wurde kein Muster gefunden.", "Darauf wurden zu wenige Zeilen gefunden.",
                "Eine Zeile ist abgeschnitten, und die Zeilen lassen sich nicht zuordnen. Scannen Sie das ganze "
                "Muster.",
                "Die Versätze der Zeilen folgen ihren Werten nicht genau genug. Scannen Sie das Blatt erneut, "
                "flach und gerade aufgelegt.",
                "Seine schwarzen und farbigen Zeilen sehen in Schwarzweiß gleich aus. Scannen Sie es in Graustufen "
                "oder Farbe."},
    .DecimalSeparator = ',',
};

constexpr ReadingTexts Italian{
    .PatternNames = {"Pattern di taratura", "Pattern di allineamento Nero/Colore", "Conferma taratura",
                     "Conferma allineamento Nero/Colore"},
    .ValueToType = "{1}: digitare {2} (stima {3}, qualità {4}).",
    .ValueAtLimit = "{1}: il valore migliore si trova oltre le righe stampate. Digitare {2}, il valore estremo "
                    "più vicino, poi stampare di nuovo il pattern e rileggerlo.",
    .OffsetWithin = "{1}: resta uno scarto di {2} passi, meno di mezzo passo: il valore è giusto.",
    .OffsetBeyond = "{1}: resta uno scarto di {2} passi, mezzo passo o più: stampare di nuovo il pattern e "
                    "rileggerlo.",
    .Refused = "Il foglio non può essere letto: {1}",
    .Reasons = {"non vi è stato trovato alcun pattern.", "vi sono state trovate troppo poche righe.",
                "una riga è tagliata e le righe non possono essere collocate. Acquisire il pattern intero.",
                "gli scarti delle righe non seguono abbastanza i loro valori. Acquisire di nuovo il foglio, ben "
                "piatto e diritto.",
                "le sue righe nere e a colori si somigliano in bianco e nero. Acquisirlo in grigio o a colori."},
    .DecimalSeparator = ',',
};

constexpr ReadingTexts Spanish{
    .PatternNames = {"Patrón de Calibración", "Patrón de alineación BlancoNegro/Color", "Confirmación Calibración",
                     "Confirmación Alineación BlancoNegro/Color"},
    .ValueToType = "{1}: escriba {2} (estimación {3}, calidad {4}).",
    .ValueAtLimit = "{1}: el mejor valor está más allá de las filas impresas. Escriba {2}, el extremo más "
                    "cercano, y luego imprima de nuevo el patrón y vuelva a leerlo.",
    .OffsetWithin = "{1}: queda un desfase de {2} pasos, menos de medio paso: el valor es correcto.",
    .OffsetBeyond = "{1}: queda un desfase de {2} pasos, medio paso o más: imprima de nuevo el patrón y léalo.",
    .Refused = "No se puede leer la hoja: {1}",
    .Reasons = {"no se ha encontrado ningún patrón en ella.", "se han encontrado muy pocas filas en ella.",
                "una fila está cortada y no se pueden situar las filas. Escanee el patrón completo.",
                "los desfases de las filas no siguen sus valores con suficiente precisión. Escanee la hoja de "
                "nuevo, plana y recta.",
                "sus líneas negras y de color se parecen en blanco y negro. Escanéela en gris o en color."},
    .DecimalSeparator = ',',
};

std::string Filled(std::string_view text, std::initializer_list<std::string> values) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '1' &&
        static_cast<std::size_t>(text[i + 1] - '1') < values.size()) {
      out += values.begin()[text[i + 1] - '1'];
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

const ReadingTexts& ReadingTextsIn(std::string_view language) {
  if (language == "French") return French;
  if (language == "German") return German;
  if (language == "Italian") return Italian;
  if (language == "Spanish") return Spanish;
  return English;
}

std::string DescribeReading(const SheetReading& reading, const ReadingTexts& texts) {
  const std::string pattern(texts.PatternNames[static_cast<std::size_t>(reading.Pattern)]);
  const char separator = texts.DecimalSeparator;
  if (reading.Residual) {
    const std::string offset = DecimalText(*reading.Residual, 2, separator);
    return Filled(WithinHalfStep(reading) ? texts.OffsetWithin : texts.OffsetBeyond, {pattern, offset});
  }
  const std::string value = reading.Value ? std::to_string(*reading.Value) : std::string("?");
  if (reading.AtLimit) return Filled(texts.ValueAtLimit, {pattern, value});
  return Filled(texts.ValueToType, {pattern, value, DecimalText(reading.Estimate.value_or(0), 1, separator),
                                    DecimalText(reading.Quality, 2, separator)});
}

std::string DescribeRefusal(const SheetRefusal& refusal, const ReadingTexts& texts) {
  std::string text = Filled(texts.Refused, {std::string(texts.Reasons[static_cast<std::size_t>(refusal.Reason)])});
  if (!refusal.Detail.empty()) text += " (" + refusal.Detail + ")";
  return text;
}

}  // namespace marletcal
