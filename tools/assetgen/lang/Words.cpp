/*
 * Holds the game's wording for each language in one table and supplies the font for the scripts
 * the house font lacks. Callers walk all() and pass an entry to faceFor() for the face to draw
 * with, or to missingGlyphs() to learn which characters that face has no glyph for. Both rest on
 * one FreeType face, loaded the first time a language with ownFace set asks for it. The path must
 * therefore be given through setCjkFontFile() before that first request; a later change has no
 * effect.
 */
#include "lang/Words.h"

#include "game/app/TextKeys.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace lang {

namespace k = salon::textkey;

// Dialogs speak to the parent who reads the question out; the pictures speak to the child
// (Japanese pictures in hiragana, as children's books write).
const std::vector<Words>& all() {
    // Each entry is filled by position, in the order of the fields of Words, with StoreText as the
    // last braces. Neighbouring strings such as title, loading and question can be swapped without
    // a compile error, and a field added in the middle of the struct shifts all that follow.
    // English has an empty dialog list and an empty store locale; the store files rely on that
    // empty locale to write its keys without a suffix. Code and locale may differ: Brazilian
    // Portuguese is "pt" in one and "pt_BR" in the other.
    static const std::vector<Words> languages = {
        {"en",
         "English",
         false,
         "Beauty Salon",
         "Loading...",
         "Who is coming today?",
         "L",
         "R",
         {},
         {"",
          "Beauty salon game",
          "Wash, make up and dress up a friend in a beauty salon for children",
          "salon;makeup;dress up;spa;children;",
          "Wash, make up and dress up a friend in a beauty salon",
          {"A beauty-salon game for young children. Pick a friend, give her a spa treatment with soap, shower and "
           "face mask, try on make-up, choose her clothes and jewellery, then draw on the picture and keep it in "
           "your Pictures folder.",
           "Made for fingers: it plays on touchscreens with several fingers, with the mouse, and with the keyboard "
           "for going back. It needs no network and shows no advertising."}}},
        {"fr",
         "Français",
         false,
         "Salon de beauté",
         "Chargement...",
         "Qui vient aujourd’hui ?",
         "G",
         "D",
         {{k::kYes, "OUI"},
          {k::kNo, "NON"},
          {k::kOk, "OK"},
          {k::kExitGame, "Tu veux vraiment quitter le jeu ?"},
          {k::kReturnToMenu, "Revenir au menu principal ? Ta partie en cours sera perdue."},
          {k::kReset, "Tu veux vraiment tout effacer et recommencer ?"},
          {k::kChooseAnother, "Tu veux choisir une autre amie ? Ta partie en cours sera perdue."},
          {k::kSaved, "Ton image est enregistrée dans ta galerie !"},
          {k::kSavedToPictures, "Ton image est enregistrée dans ton dossier Images, dans « Pinwheel » !"},
          {k::kSavedToAlbum, "Ton image est gardée dans l’album ! Tu peux aussi la télécharger."},
          {k::kNotSaved, "Impossible d’enregistrer ton image. Vérifie l’espace libre, puis réessaie."},
          {k::kDeletePicture, "Tu veux supprimer cette image ?"},
          {k::kSavedForVisit, "Ce navigateur ne garde pas les images : télécharge la tienne pour la garder."}},
         {"fr",
          "Jeu de salon de beauté",
          "Lave, maquille et habille une amie dans un salon de beauté pour enfants",
          "salon;maquillage;habillage;spa;enfants;",
          "Lave, maquille et habille une amie dans un salon de beauté",
          {"Un jeu de salon de beauté pour les jeunes enfants. Choisis une amie, offre-lui un soin au spa avec du "
           "savon, la douche et un masque, essaie du maquillage, choisis ses vêtements et ses bijoux, puis dessine "
           "sur l’image et garde-la dans ton dossier Images.",
           "Fait pour les doigts : il se joue sur les écrans tactiles avec plusieurs doigts, à la souris, et au "
           "clavier pour revenir en arrière. Il n’a besoin d’aucun réseau et ne montre aucune publicité."}}},
        {"es",
         "Español",
         false,
         "Salón de belleza",
         "Cargando...",
         "¿Quién viene hoy?",
         "I",
         "D",
         {{k::kYes, "SÍ"},
          {k::kNo, "NO"},
          {k::kOk, "OK"},
          {k::kExitGame, "¿Seguro que quieres salir del juego?"},
          {k::kReturnToMenu, "¿Volver al menú principal? Se perderá lo que has hecho."},
          {k::kReset, "¿Seguro que quieres borrarlo todo y empezar de nuevo?"},
          {k::kChooseAnother, "¿Quieres elegir a otra amiga? Se perderá lo que has hecho."},
          {k::kSaved, "¡Tu imagen se guardó en la galería!"},
          {k::kSavedToPictures, "¡Tu imagen se guardó en tu carpeta Imágenes, en «Pinwheel»!"},
          {k::kSavedToAlbum, "¡Tu imagen se guardó en el álbum! También puedes descargarla."},
          {k::kNotSaved, "No se pudo guardar tu imagen. Revisa el espacio libre y vuelve a intentarlo."},
          {k::kDeletePicture, "¿Quieres borrar esta imagen?"},
          {k::kSavedForVisit, "Este navegador no guarda imágenes: descarga la tuya para conservarla."}},
         {"es",
          "Juego de salón de belleza",
          "Lava, maquilla y viste a una amiga en un salón de belleza para niños",
          "salón;maquillaje;vestir;spa;niños;",
          "Lava, maquilla y viste a una amiga en un salón de belleza",
          {"Un juego de salón de belleza para niños pequeños. Elige a una amiga, dale un tratamiento de spa con "
           "jabón, ducha y mascarilla, prueba el maquillaje, elige su ropa y sus joyas, y luego dibuja sobre la "
           "imagen y guárdala en tu carpeta Imágenes.",
           "Hecho para los dedos: se juega en pantallas táctiles con varios dedos, con el ratón y con el teclado "
           "para volver atrás. No necesita red y no muestra publicidad."}}},
        {"de",
         "Deutsch",
         false,
         "Schönheitssalon",
         "Lädt...",
         "Wer kommt heute?",
         "L",
         "R",
         {{k::kYes, "JA"},
          {k::kNo, "NEIN"},
          {k::kOk, "OK"},
          {k::kExitGame, "Möchtest du das Spiel wirklich beenden?"},
          {k::kReturnToMenu, "Zurück zum Hauptmenü? Was du gemacht hast, geht verloren."},
          {k::kReset, "Möchtest du wirklich alles löschen und neu anfangen?"},
          {k::kChooseAnother, "Eine andere Freundin wählen? Was du gemacht hast, geht verloren."},
          {k::kSaved, "Dein Bild ist in der Galerie gespeichert!"},
          {k::kSavedToPictures, "Dein Bild ist in deinem Ordner „Bilder“ gespeichert, in „Pinwheel“!"},
          {k::kSavedToAlbum, "Dein Bild ist im Album gespeichert! Du kannst es auch herunterladen."},
          {k::kNotSaved, "Speichern hat nicht geklappt. Bitte prüfe den freien Speicher und versuch es noch mal."},
          {k::kDeletePicture, "Dieses Bild löschen?"},
          {k::kSavedForVisit, "Dieser Browser behält keine Bilder: Lade deins herunter, um es zu behalten."}},
         {"de",
          "Schönheitssalon-Spiel",
          "Eine Freundin im Schönheitssalon waschen, schminken und anziehen",
          "Salon;Schminken;Anziehen;Spa;Kinder;",
          "Eine Freundin im Schönheitssalon waschen, schminken und anziehen",
          {"Ein Schönheitssalon-Spiel für kleine Kinder. Wähle eine Freundin, gönne ihr eine Wellness-Behandlung "
           "mit Seife, Dusche und Gesichtsmaske, probiere Make-up aus, suche ihre Kleider und ihren Schmuck aus, "
           "male dann auf das Bild und bewahre es in deinem Ordner „Bilder“ auf.",
           "Für Finger gemacht: Es läuft auf Touchscreens mit mehreren Fingern, mit der Maus und mit der Tastatur "
           "zum Zurückgehen. Es braucht kein Netzwerk und zeigt keine Werbung."}}},
        {"pt",
         "Português (Brasil)",
         false,
         "Salão de beleza",
         "Carregando...",
         "Quem vem hoje?",
         "E",
         "D",
         {{k::kYes, "SIM"},
          {k::kNo, "NÃO"},
          {k::kOk, "OK"},
          {k::kExitGame, "Quer mesmo sair do jogo?"},
          {k::kReturnToMenu, "Voltar ao menu principal? O que você fez até agora será perdido."},
          {k::kReset, "Quer mesmo apagar tudo e começar de novo?"},
          {k::kChooseAnother, "Quer escolher outra amiga? O que você fez até agora será perdido."},
          {k::kSaved, "Sua imagem foi salva na galeria!"},
          {k::kSavedToPictures, "Sua imagem foi salva na sua pasta Imagens, em “Pinwheel”!"},
          {k::kSavedToAlbum, "Sua imagem foi guardada no álbum! Você também pode baixá-la."},
          {k::kNotSaved, "Não foi possível salvar sua imagem. Verifique o espaço livre e tente de novo."},
          {k::kDeletePicture, "Quer apagar esta imagem?"},
          {k::kSavedForVisit, "Este navegador não guarda imagens: baixe a sua para guardá-la."}},
         {"pt_BR",
          "Jogo de salão de beleza",
          "Lave, maquie e vista uma amiga em um salão de beleza para crianças",
          "salão;maquiagem;vestir;spa;crianças;",
          "Lave, maquie e vista uma amiga em um salão de beleza",
          {"Um jogo de salão de beleza para crianças pequenas. Escolha uma amiga, faça um tratamento de spa com "
           "sabonete, chuveiro e máscara facial, experimente maquiagem, escolha as roupas e as joias dela, depois "
           "desenhe na imagem e guarde-a na sua pasta Imagens.",
           "Feito para os dedos: funciona em telas sensíveis ao toque com vários dedos, com o mouse e com o teclado "
           "para voltar. Não precisa de rede e não mostra publicidade."}}},
        {"zh",
         "简体中文",
         true,
         "美容沙龙",
         "加载中，请稍候",
         "今天谁来做美容呀？",
         "左",
         "右",
         {{k::kYes, "确定"},
          {k::kNo, "取消"},
          {k::kOk, "好的"},
          {k::kExitGame, "确定要退出游戏吗？"},
          {k::kReturnToMenu, "要返回主菜单吗？现在的进度将会丢失。"},
          {k::kReset, "确定要全部清除，重新开始吗？"},
          {k::kChooseAnother, "要换一位小伙伴吗？现在的进度将会丢失。"},
          {k::kSaved, "图片已保存到相册！"},
          {k::kSavedToPictures, "图片已保存到“图片”文件夹的“Pinwheel”里！"},
          {k::kSavedToAlbum, "图片已保存在相册里！你也可以下载它。"},
          {k::kNotSaved, "图片保存失败。请检查设备的存储空间，然后再试一次。"},
          {k::kDeletePicture, "要删除这张图片吗？"},
          {k::kSavedForVisit, "这个浏览器不会保存图片：请下载你的图片来保存。"}},
         {"zh_CN",
          "美容沙龙游戏",
          "在儿童美容沙龙里为小伙伴洗护、化妆和换装",
          "沙龙;化妆;换装;水疗;儿童;",
          "在美容沙龙里为小伙伴洗护、化妆和换装",
          {"一款为小朋友设计的美容沙龙游戏。选一位小伙伴，用香皂、淋浴和面膜为她做水疗护理，试试化妆，挑选她的衣服和首饰，"
           "然后在图片上画画，并把它保存到你的“图片”文件夹里。",
           "为手指而设计：可以在触摸屏上用多根手指玩，也可以用鼠标玩，还可以用键盘返回。不需要网络，也不显示任何广告。"}}},
        {"ja",
         "日本語",
         true,
         "ビューティーサロン",
         "ちょっと まってね",
         "きょうは だれが くるかな？",
         "左",
         "右",
         {{k::kYes, "はい"},
          {k::kNo, "いいえ"},
          {k::kOk, "OK"},
          {k::kExitGame, "ゲームを終了しますか？"},
          {k::kReturnToMenu, "メインメニューに戻りますか？ここまでのおしゃれは消えてしまいます。"},
          {k::kReset, "すべて消して、最初からやり直しますか？"},
          {k::kChooseAnother, "ほかの女の子を選びますか？ここまでのおしゃれは消えてしまいます。"},
          {k::kSaved, "アルバムに保存しました！"},
          {k::kSavedToPictures, "ピクチャフォルダの Pinwheel に保存しました！"},
          {k::kSavedToAlbum, "アルバムに保存しました！ダウンロードもできます。"},
          {k::kNotSaved, "保存できませんでした。空き容量を確認して、もう一度お試しください。"},
          {k::kDeletePicture, "この写真を削除しますか？"},
          {k::kSavedForVisit, "このブラウザーは画像を保存しません。残すにはダウンロードしてね。"}},
         {"ja",
          "ビューティーサロンゲーム",
          "子ども向けのビューティーサロンで、お友だちを洗って、メイクして、着せかえしよう",
          "サロン;メイク;着せかえ;スパ;子ども;",
          "ビューティーサロンでお友だちを洗って、メイクして、着せかえしよう",
          {"小さな子どものためのビューティーサロンゲームです。お友だちを選んで、せっけん、シャワー、フェイスマスクでスパのお手入れをし、"
           "メイクを試し、服とアクセサリーを選んだら、絵の上にお絵かきして、「ピクチャ」フォルダに保存しましょう。",
           "指で遊べるように作られています。タッチスクリーンでは何本もの指で、マウスでも遊べて、キーボードで前の画面に戻れます。"
           "ネットワークは不要で、広告は表示されません。"}}},
    };
    // Built on the first call and never changed, so references and pointers to its entries stay
    // good for the rest of the run.
    return languages;
}

// Relies on English being the first entry; sorting the table or putting another language before it
// would change what this returns.
const Words& english() { return all().front(); }

namespace {

// The path sits in a function's static, so it exists from the first use, whichever of the setter
// and the loader comes first. It is empty until set, and the loader takes an empty path as "no
// font".
std::string& cjkFontFile() {
    static std::string path;
    return path;
}

}  // namespace

// Only stores the path; nothing is opened or checked here. A wrong path shows up at the first
// request for the face, as the warning from cjkFace().
void setCjkFontFile(const std::string& path) { cjkFontFile() = path; }

namespace {

// Loaded once and kept for the run: Cairo holds the FreeType face while its font face lives.
FT_Face cjkFace() {
    // The initialiser runs once and its result is kept, whether a face or null. A failed load is
    // thus not tried again, and the warning appears once rather than for every text drawn.
    static FT_Face face = [] {
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        // The order of the tests counts: an empty path stops before FreeType is started, and the
        // library must be ready before a face can be opened with it. The 0 is the face index, so
        // from a font collection the first face is taken.
        if (cjkFontFile().empty() || FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, cjkFontFile().c_str(), 0, &ft) != 0) {
            std::fprintf(stderr, "assetgen: no CJK font (%s); Chinese and Japanese content is left out\n",
                         cjkFontFile().c_str());
            // The cast gives this return the same type as `return ft`; the lambda's return type is
            // deduced, and a bare nullptr beside an FT_Face would not compile.
            return static_cast<FT_Face>(nullptr);
        }
        // The library handle is deliberately not released here, since closing a FreeType library
        // also destroys the faces opened from it.
        return ft;
    }();
    return face;
}

}  // namespace

// Null has two meanings: the language uses the house font, or it needs the CJK face and that did
// not load. A caller that must tell them apart can look at w.ownFace.
cairo_font_face_t* faceFor(const Words& w) {
    // ownFace is tested first, so a run that asks only for Latin languages never opens the CJK
    // font and never prints its warning. The null check also guards the initialiser below, which
    // passes the face straight to Cairo.
    if (!w.ownFace || !cjkFace()) return nullptr;
    // One Cairo face serves Chinese and Japanese alike, as nothing in it depends on `w`. The
    // static holds the reference for the whole run, so callers borrow the pointer and must not
    // destroy it.
    static cairo_font_face_t* face = [] {
        cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(cjkFace(), 0);
        // The face has one weight; the house lettering is bold.
        cairo_ft_font_face_set_synthesize(f, CAIRO_FT_SYNTHESIZE_BOLD);
        return f;
    }();
    return face;
}

// Goes through the text one UTF-8 character at a time and collects those without a glyph, in text
// order; a character that is missing twice is listed twice. An empty result means that nothing is
// missing. The text has to be valid UTF-8, because the bytes are not checked.
std::string missingGlyphs(const Words& w, const std::string& text) {
    if (!w.ownFace) return "";
    // May be null when the font did not load. Each character then counts as missing, so the whole
    // text comes back.
    FT_Face face = cjkFace();
    std::string missing;
    // No step in the loop header: the body moves on by the length of the character it has just
    // read.
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The first byte tells how many bytes the character takes: below 0x80 it is ASCII, below
        // 0xE0 it starts two bytes, below 0xF0 three, otherwise four. "左" starts with 0xE5, so its
        // length is 3.
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Strips the length marker from the first byte. For three bytes the mask is 0xFF >> 4 =
        // 0x0F, so 0xE5 leaves 5; for two bytes it is 0x1F and for four 0x07.
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        // Each following byte adds six bits. "左" is E5 B7 A6: 5 becomes 0x177 with B7, then 0x5DE6
        // with A6, its code point. The size test keeps a character cut off at the end from reading
        // past the text. This `k` is the loop's own and hides the namespace alias.
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        // Glyph index 0 is FreeType's answer for a character the font doesn't map. The original
        // bytes are copied, not the code point, so the result is UTF-8 again and can be printed as
        // it is.
        if (!face || FT_Get_Char_Index(face, cp) == 0) missing += text.substr(i, length);
        // After a cut-off last character this passes the end, which the loop's `<` test handles.
        i += length;
    }
    return missing;
}

}  // namespace lang
