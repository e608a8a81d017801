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
    static const std::vector<Words> languages = {
        {"en", "English", false, "Beauty Salon", "Loading...", "Who is coming today?", "L", "R", {}},
        {"fr", "Français", false, "Salon de beauté", "Chargement...", "Qui vient aujourd’hui ?", "G", "D",
         {{k::kYes, "OUI"},
          {k::kNo, "NON"},
          {k::kOk, "OK"},
          {k::kExitGame, "Tu veux vraiment quitter le jeu ?"},
          {k::kReturnToMenu, "Revenir au menu principal ? Ta partie en cours sera perdue."},
          {k::kReset, "Tu veux vraiment tout effacer et recommencer ?"},
          {k::kChooseAnother, "Tu veux choisir une autre amie ? Ta partie en cours sera perdue."},
          {k::kSaved, "Ton image est enregistrée dans ta galerie !"},
          {k::kNotSaved, "Impossible d’enregistrer ton image. Vérifie l’espace libre, puis réessaie."},
          {k::kDeletePicture, "Tu veux supprimer cette image ?"},
          {k::kSavedForVisit, "Ce navigateur ne garde pas les images : télécharge la tienne pour la garder."}}},
        {"es", "Español", false, "Salón de belleza", "Cargando...", "¿Quién viene hoy?", "I", "D",
         {{k::kYes, "SÍ"},
          {k::kNo, "NO"},
          {k::kOk, "OK"},
          {k::kExitGame, "¿Seguro que quieres salir del juego?"},
          {k::kReturnToMenu, "¿Volver al menú principal? Se perderá lo que has hecho."},
          {k::kReset, "¿Seguro que quieres borrarlo todo y empezar de nuevo?"},
          {k::kChooseAnother, "¿Quieres elegir a otra amiga? Se perderá lo que has hecho."},
          {k::kSaved, "¡Tu imagen se guardó en la galería!"},
          {k::kNotSaved, "No se pudo guardar tu imagen. Revisa el espacio libre y vuelve a intentarlo."},
          {k::kDeletePicture, "¿Quieres borrar esta imagen?"},
          {k::kSavedForVisit, "Este navegador no guarda imágenes: descarga la tuya para conservarla."}}},
        {"de", "Deutsch", false, "Schönheitssalon", "Lädt...", "Wer kommt heute?", "L", "R",
         {{k::kYes, "JA"},
          {k::kNo, "NEIN"},
          {k::kOk, "OK"},
          {k::kExitGame, "Möchtest du das Spiel wirklich beenden?"},
          {k::kReturnToMenu, "Zurück zum Hauptmenü? Was du gemacht hast, geht verloren."},
          {k::kReset, "Möchtest du wirklich alles löschen und neu anfangen?"},
          {k::kChooseAnother, "Eine andere Freundin wählen? Was du gemacht hast, geht verloren."},
          {k::kSaved, "Dein Bild ist in der Galerie gespeichert!"},
          {k::kNotSaved, "Speichern hat nicht geklappt. Bitte prüfe den freien Speicher und versuch es noch mal."},
          {k::kDeletePicture, "Dieses Bild löschen?"},
          {k::kSavedForVisit, "Dieser Browser behält keine Bilder: Lade deins herunter, um es zu behalten."}}},
        {"pt", "Português (Brasil)", false, "Salão de beleza", "Carregando...", "Quem vem hoje?", "E", "D",
         {{k::kYes, "SIM"},
          {k::kNo, "NÃO"},
          {k::kOk, "OK"},
          {k::kExitGame, "Quer mesmo sair do jogo?"},
          {k::kReturnToMenu, "Voltar ao menu principal? O que você fez até agora será perdido."},
          {k::kReset, "Quer mesmo apagar tudo e começar de novo?"},
          {k::kChooseAnother, "Quer escolher outra amiga? O que você fez até agora será perdido."},
          {k::kSaved, "Sua imagem foi salva na galeria!"},
          {k::kNotSaved, "Não foi possível salvar sua imagem. Verifique o espaço livre e tente de novo."},
          {k::kDeletePicture, "Quer apagar esta imagem?"},
          {k::kSavedForVisit, "Este navegador não guarda imagens: baixe a sua para guardá-la."}}},
        {"zh", "简体中文", true, "美容沙龙", "加载中，请稍候", "今天谁来做美容呀？", "左", "右",
         {{k::kYes, "确定"},
          {k::kNo, "取消"},
          {k::kOk, "好的"},
          {k::kExitGame, "确定要退出游戏吗？"},
          {k::kReturnToMenu, "要返回主菜单吗？现在的进度将会丢失。"},
          {k::kReset, "确定要全部清除，重新开始吗？"},
          {k::kChooseAnother, "要换一位小伙伴吗？现在的进度将会丢失。"},
          {k::kSaved, "图片已保存到相册！"},
          {k::kNotSaved, "图片保存失败。请检查设备的存储空间，然后再试一次。"},
          {k::kDeletePicture, "要删除这张图片吗？"},
          {k::kSavedForVisit, "这个浏览器不会保存图片：请下载你的图片来保存。"}}},
        {"ja", "日本語", true, "ビューティーサロン", "ちょっと まってね", "きょうは だれが くるかな？", "左", "右",
         {{k::kYes, "はい"},
          {k::kNo, "いいえ"},
          {k::kOk, "OK"},
          {k::kExitGame, "ゲームを終了しますか？"},
          {k::kReturnToMenu, "メインメニューに戻りますか？ここまでのおしゃれは消えてしまいます。"},
          {k::kReset, "すべて消して、最初からやり直しますか？"},
          {k::kChooseAnother, "ほかの女の子を選びますか？ここまでのおしゃれは消えてしまいます。"},
          {k::kSaved, "アルバムに保存しました！"},
          {k::kNotSaved, "保存できませんでした。空き容量を確認して、もう一度お試しください。"},
          {k::kDeletePicture, "この写真を削除しますか？"},
          {k::kSavedForVisit, "このブラウザーは画像を保存しません。残すにはダウンロードしてね。"}}},
    };
    return languages;
}

const Words& english() { return all().front(); }

namespace {

std::string& cjkFontFile() {
    static std::string path;
    return path;
}

}  // namespace

void setCjkFontFile(const std::string& path) { cjkFontFile() = path; }

namespace {

// Loaded once and kept for the run: Cairo holds the FreeType face while its font face lives.
FT_Face cjkFace() {
    static FT_Face face = [] {
        FT_Library library = nullptr;
        FT_Face ft = nullptr;
        if (cjkFontFile().empty() || FT_Init_FreeType(&library) != 0 ||
            FT_New_Face(library, cjkFontFile().c_str(), 0, &ft) != 0) {
            std::fprintf(stderr, "assetgen: no CJK font (%s); Chinese and Japanese content is left out\n",
                         cjkFontFile().c_str());
            return static_cast<FT_Face>(nullptr);
        }
        return ft;
    }();
    return face;
}

}  // namespace

cairo_font_face_t* faceFor(const Words& w) {
    if (!w.ownFace || !cjkFace()) return nullptr;
    static cairo_font_face_t* face = [] {
        cairo_font_face_t* f = cairo_ft_font_face_create_for_ft_face(cjkFace(), 0);
        // The face has one weight; the house lettering is bold.
        cairo_ft_font_face_set_synthesize(f, CAIRO_FT_SYNTHESIZE_BOLD);
        return f;
    }();
    return face;
}

std::string missingGlyphs(const Words& w, const std::string& text) {
    if (!w.ownFace) return "";
    FT_Face face = cjkFace();
    std::string missing;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? c : c & (0xFF >> (length + 1));
        for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
        if (!face || FT_Get_Char_Index(face, cp) == 0) missing += text.substr(i, length);
        i += length;
    }
    return missing;
}

}  // namespace lang
