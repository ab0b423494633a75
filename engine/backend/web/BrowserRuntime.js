// Runtime helpers that SDL's browser code calls from its inline script but Emscripten includes only when
// something declares a need for them.
mergeInto(LibraryManager.library, {
    eb_runtime_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
    eb_runtime_helpers: function () {},
});
