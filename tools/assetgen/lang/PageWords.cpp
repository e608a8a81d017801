// The web page's own words in every language, beside the game's (lang/Words.cpp), so the page
// around the game speaks the child's language from the same source: "web/page-texts.json",
// one object per language code. The title is the game's own (Words::title); the rest is what
// only the page says (the saved-picture offer, the problem cards, the goodbye). The page
// inlines the file, so it has its words before anything large arrives.
#include "Generator.h"
#include "Stations.h"
#include "lang/Words.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using Texts = std::vector<std::pair<std::string, std::string>>;

// One language's page texts, joined to lang::Words by `code` alone: generatePageTexts looks up the
// entry for each language of lang::all(). An entry whose code matches no language there is never
// written and raises no message.
struct PageWords {
    std::string code;
    // Key and text pairs in any order; the written order comes from kKeys. A key that kKeys
    // doesn't list is passed over without a message, so a new text needs its key in both places.
    Texts texts;
};

// Every language has every key (checked as the file is written).
const char* const kKeys[] = {"saved", "not_kept", "download",   "share",      "webgl", "network",
                             "start", "retry",    "play_again", "fullscreen", "turn",  "goodbye"};

const std::vector<PageWords>& pageWords() {
    // Built on the first call and kept until the program ends, so generatePageTexts may hold
    // pointers into it while it works.
    static const std::vector<PageWords> words = {
        {"en",
         {{"saved", "Picture saved!"},
          {"not_kept", "Not kept in this browser"},
          {"download", "Download"},
          {"share", "Share"},
          {"webgl",
           "This game needs WebGL, and this browser has none to offer. Try another browser, or turn on "
           "hardware acceleration in its settings."},
          {"network", "The game could not be loaded. Check the connection and try again."},
          {"start", "The game could not start. Please try again."},
          {"retry", "Try again"},
          {"play_again", "Play again"},
          {"fullscreen", "Full screen"},
          {"turn", "Turn the device upright"},
          {"goodbye", "Goodbye!"}}},
        {"fr",
         {{"saved", "Image enregistrée !"},
          {"not_kept", "Pas gardée dans ce navigateur"},
          {"download", "Télécharger"},
          {"share", "Partager"},
          {"webgl",
           "Ce jeu a besoin de WebGL, que ce navigateur ne propose pas. Essaie un autre navigateur, ou "
           "active l’accélération matérielle dans ses réglages."},
          {"network", "Le jeu n’a pas pu être chargé. Vérifie la connexion et réessaie."},
          {"start", "Le jeu n’a pas pu démarrer. Réessaie, s’il te plaît."},
          {"retry", "Réessayer"},
          {"play_again", "Rejouer"},
          {"fullscreen", "Plein écran"},
          {"turn", "Tourne l’appareil à la verticale"},
          {"goodbye", "Au revoir !"}}},
        {"es",
         {{"saved", "¡Imagen guardada!"},
          {"not_kept", "No se guarda en este navegador"},
          {"download", "Descargar"},
          {"share", "Compartir"},
          {"webgl",
           "Este juego necesita WebGL y este navegador no lo ofrece. Prueba otro navegador o activa la "
           "aceleración por hardware en su configuración."},
          {"network", "No se pudo cargar el juego. Revisa la conexión y vuelve a intentarlo."},
          {"start", "El juego no pudo empezar. Vuelve a intentarlo, por favor."},
          {"retry", "Reintentar"},
          {"play_again", "Jugar otra vez"},
          {"fullscreen", "Pantalla completa"},
          {"turn", "Pon el dispositivo en vertical"},
          {"goodbye", "¡Adiós!"}}},
        {"de",
         {{"saved", "Bild gespeichert!"},
          {"not_kept", "Nicht in diesem Browser behalten"},
          {"download", "Herunterladen"},
          {"share", "Teilen"},
          {"webgl",
           "Dieses Spiel braucht WebGL, und dieser Browser bietet es nicht an. Versuch einen anderen "
           "Browser oder schalte in seinen Einstellungen die Hardwarebeschleunigung ein."},
          {"network", "Das Spiel konnte nicht geladen werden. Prüfe die Verbindung und versuch es noch mal."},
          {"start", "Das Spiel konnte nicht starten. Bitte versuch es noch mal."},
          {"retry", "Noch mal versuchen"},
          {"play_again", "Noch mal spielen"},
          {"fullscreen", "Vollbild"},
          {"turn", "Halte das Gerät aufrecht"},
          {"goodbye", "Tschüss!"}}},
        {"pt",
         {{"saved", "Imagem salva!"},
          {"not_kept", "Não fica guardada neste navegador"},
          {"download", "Baixar"},
          {"share", "Compartilhar"},
          {"webgl",
           "Este jogo precisa de WebGL, e este navegador não oferece. Tente outro navegador ou ative a "
           "aceleração de hardware nas configurações dele."},
          {"network", "Não foi possível carregar o jogo. Verifique a conexão e tente de novo."},
          {"start", "O jogo não conseguiu começar. Tente de novo, por favor."},
          {"retry", "Tentar de novo"},
          {"play_again", "Jogar de novo"},
          {"fullscreen", "Tela cheia"},
          {"turn", "Vire o aparelho na vertical"},
          {"goodbye", "Tchau!"}}},
        {"zh",
         {{"saved", "图片已保存！"},
          {"not_kept", "浏览器不会保存这张图片"},
          {"download", "下载"},
          {"share", "分享"},
          {"webgl", "这个游戏需要 WebGL，但这个浏览器无法提供。请换一个浏览器，或在浏览器设置中打开硬件加速。"},
          {"network", "游戏加载失败。请检查网络连接，然后再试一次。"},
          {"start", "游戏无法启动。请再试一次。"},
          {"retry", "再试一次"},
          {"play_again", "再玩一次"},
          {"fullscreen", "全屏"},
          {"turn", "请把设备竖过来"},
          {"goodbye", "再见！"}}},
        {"ja",
         {{"saved", "保存しました！"},
          {"not_kept", "ブラウザーには のこりません"},
          {"download", "ダウンロード"},
          {"share", "共有"},
          {"webgl",
           "このゲームには WebGL が必要ですが、このブラウザーでは使えません。別のブラウザーを使うか、"
           "設定でハードウェアアクセラレーションをオンにしてください。"},
          {"network", "ゲームを読み込めませんでした。接続を確認して、もう一度お試しください。"},
          {"start", "ゲームを始められませんでした。もう一度お試しください。"},
          {"retry", "もう一度"},
          {"play_again", "もう一回あそぶ"},
          {"fullscreen", "全画面"},
          {"turn", "たてにしてね"},
          {"goodbye", "またね！"}}},
    };
    return words;
}

// The texts hold no backslash, quote or control character: each is written as it is.
void appendPair(std::string& json, const std::string& key, const std::string& text, bool& first) {
    // The comma goes before a pair rather than after it, so the last pair leaves no trailing
    // comma, which JSON forbids, and a skipped key leaves no gap.
    json += first ? "" : ", ";
    json += "\"" + key + "\": \"" + text + "\"";
    first = false;
}

// True when the text can stand between JSON quotes without escaping. An empty text passes; a line
// break or a tab doesn't.
bool writable(const std::string& text) {
    // The cast matters where plain char is signed: the first byte of "é" is 0xC3, which would read
    // as -61, fall below 0x20 and get every accented, Chinese or Japanese text refused. As
    // unsigned it is 195 and passes.
    for (const char c : text)
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace

// Builds the JSON in one string, led by lang::all(), so the objects come in that list's order. A
// problem is printed and counted but doesn't stop the run, so one pass reports every missing
// language and key. The return value is the number of problems, 0 when all texts were found and
// writable.
int generatePageTexts(Generator& gen) {
    int failures = 0;
    std::string json = "{\n";
    bool firstLanguage = true;
    for (const lang::Words& language : lang::all()) {
        // Stays null when no entry has this language's code, which is how the missing case is told
        // apart below.
        const PageWords* page = nullptr;
        // Runs to the end without a break, so if two entries shared a code the later one would be
        // used. The loop variable has to be a reference: its address is kept after the loop.
        for (const PageWords& p : pageWords())
            if (p.code == language.code) page = &p;
        // A language without an entry counts as one failure, not one per key, and gets no object
        // at all, not even its title.
        if (!page) {
            std::fprintf(stderr, "assetgen: %s: no page texts\n", language.code.c_str());
            ++failures;
            continue;
        }
        // Reached only once the language has its entry, so a skipped language leaves no stray
        // comma, even when it is the first.
        json += firstLanguage ? "" : ",\n";
        firstLanguage = false;
        json += "  \"" + language.code + "\": {";
        // Starts afresh for each language, as the commas inside one object don't depend on the
        // object before it.
        bool first = true;
        // The title comes from lang::Words, not from the page table, so it is not in kKeys. Listed
        // there, it would be searched for among the page's own texts and reported as missing.
        appendPair(json, "title", language.title, first);
        // Walking kKeys instead of the entry's own list is what finds a forgotten text, and it
        // gives every object the same key order.
        for (const char* key : kKeys) {
            const std::string* text = nullptr;
            // `k == key` compares a std::string with a C string, so by content. The binding is by
            // reference so that `text` points into the static table and not at a copy that ends
            // with the loop.
            for (const auto& [k, t] : page->texts)
                if (k == key) text = &t;
            // The null test has to come first, since writable() is given the text itself. Both
            // problems share one message and each adds one to the count.
            if (!text || !writable(*text)) {
                std::fprintf(stderr, "assetgen: %s: page text \"%s\" missing or not writable\n", language.code.c_str(),
                             key);
                ++failures;
                // Only this pair is left out; the object goes on with the next key and stays valid
                // JSON.
                continue;
            }
            appendPair(json, key, *text, first);
        }
        json += "}";
    }
    // Closes the outer object after the last language's brace. The result starts as {, a line
    // break, then "en": {"title": "Beauty Salon", "saved": "Picture saved!" and so on, with one
    // line per language.
    json += "\n}\n";
    // The text is handed over even when failures were counted, so the caller has to look at the
    // return value to know whether it is complete.
    gen.text("web/page-texts.json", json);
    return failures;
}
