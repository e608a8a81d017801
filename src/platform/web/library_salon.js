// The functions the web host's C++ calls in the page. The page's own state (storage,
// sound, the offer of a saved picture, problems) lives in pre.js as Module.salon*.
mergeInto(LibraryManager.library, {
  salon_page_option: function (name) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    return value === null ? 0 : allocateUTF8(value);
  },
  // The frame the page chose for this device ("WxH"), or none: the host's default.
  salon_device_frame: function () {
    var frame = Module.salonPage.deviceFrame();
    return frame ? allocateUTF8(frame) : 0;
  },
  salon_frame_chosen: function (width, height) {
    Module.salonPage.frameChosen(width, height);
  },
  // The tag as the browser has it ("pt-BR"); the engine folds it to the base language.
  salon_browser_language: function () {
    return navigator.language ? allocateUTF8(navigator.language) : 0;
  },
  salon_storage_ok: function () {
    return Module.salonStorage.ok ? 1 : 0;
  },
  salon_frame_drawn: function (frames, steppedMs) {
    Module.salonPage.frameDrawn(frames, steppedMs);
  },
  salon_problem: function (what) {
    Module.salonPage.problem(UTF8ToString(what));
  },
  salon_game_ended: function () {
    Module.salonPage.ended();
  },
  // The web host's screen gate: whether the screen's content is in (page/loader.js fetches it
  // and shows the bar when not).
  salon_screen_ready: function (screen) {
    return window.salonLoader.screenReady(UTF8ToString(screen)) ? 1 : 0;
  },
  salon_picture_saved: function (path) {
    Module.salonPage.pictureSaved(UTF8ToString(path));
  },
  salon_offer_picture: function (path) {
    Module.salonPage.albumPicture(UTF8ToString(path));
  },
  salon_audio_music: function (path, loop) {
    Module.salonAudio.music(UTF8ToString(path), !!loop);
  },
  salon_audio_music_state: function (playing, volume) {
    Module.salonAudio.musicState(!!playing, volume);
  },
  salon_audio_effect: function (id, path, loop, pitch, pan, gain) {
    Module.salonAudio.effect(id, UTF8ToString(path), !!loop, pitch, pan, gain);
  },
  salon_audio_effect_stop: function (id) {
    Module.salonAudio.stop(id);
  },
  salon_audio_effect_pause: function (id, paused) {
    Module.salonAudio.pause(id, !!paused);
  },
  salon_audio_effects_volume: function (volume) {
    Module.salonAudio.effectsVolume(volume);
  },
  salon_audio_preload: function (path) {
    Module.salonAudio.buffer(UTF8ToString(path));
  },
  salon_audio_unload: function (path) {
    Module.salonAudio.unload(UTF8ToString(path));
  },
});
