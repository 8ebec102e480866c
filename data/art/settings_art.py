"""The settings and support screens' pieces, in the kit's style: rows on the
dark panel, a pill switch with a round knob, round icons with a white glyph,
light input fields and a dark toast."""


def settings_art(save, gradient, shade):
    # A list row: a little lighter than the panel, with the panel's edge.
    save("settings_row", 96, 96, gradient("g", "#4d5386", "#434978", 2, 90)
         + '<rect x="0" y="0" width="96" height="96" rx="24" fill="#2b2f4a"/>'
         '<rect x="2" y="2" width="92" height="90" rx="22" fill="url(#g)"/>', (28, 28, 28, 28))

    # The switch: a dark track, the green fill that fades in when on, a white knob.
    save("settings_switch_track", 120, 56, '<rect x="0" y="0" width="120" height="56" rx="28" fill="#1f2238"/>'
         '<rect x="3" y="4" width="114" height="50" rx="25" fill="#2e3352"/>')
    save("settings_switch_fill", 120, 56, gradient("g", shade("#5cc26f", 1.2), shade("#5cc26f", 0.9), 2, 54)
         + '<rect x="0" y="0" width="120" height="56" rx="28" fill="#3a8f4b"/>'
         '<rect x="2" y="2" width="116" height="50" rx="25" fill="url(#g)"/>')
    save("settings_switch_knob", 48, 48, '<circle cx="24" cy="26" r="22" fill="#000000" fill-opacity="0.25"/>'
         '<circle cx="24" cy="23" r="21" fill="#ffffff"/><circle cx="24" cy="23" r="15" fill="#eef0f7"/>')

    save("settings_chevron", 32, 32, '<path d="M11 6 L22 16 L11 26" fill="none" stroke="#c9cef0" stroke-width="5" '
         'stroke-linecap="round" stroke-linejoin="round"/>')
    save("settings_chevron_down", 32, 32, '<path d="M6 11 L16 22 L26 11" fill="none" stroke="#6b7386" stroke-width="5" '
         'stroke-linecap="round" stroke-linejoin="round"/>')

    def icon(name, bg, body):
        save(name, 64, 64, f'<circle cx="32" cy="32" r="31" fill="{shade(bg, 0.75)}"/>'
             f'<circle cx="32" cy="31" r="29" fill="{bg}"/>' + body)

    icon("settings_icon_emoji", "#f39c3d", '<circle cx="32" cy="32" r="18" fill="#f6d04d"/>'
         '<circle cx="25" cy="28" r="3" fill="#6b4a12"/><circle cx="39" cy="28" r="3" fill="#6b4a12"/>'
         '<path d="M23 36 Q32 45 41 36" fill="none" stroke="#6b4a12" stroke-width="3.5" stroke-linecap="round"/>')
    icon("settings_icon_language", "#3f8fe6", '<circle cx="32" cy="32" r="17" fill="none" stroke="#ffffff" stroke-width="4"/>'
         '<ellipse cx="32" cy="32" rx="7" ry="17" fill="none" stroke="#ffffff" stroke-width="3.5"/>'
         '<path d="M16 26 H48 M16 38 H48" stroke="#ffffff" stroke-width="3.5"/>')
    icon("settings_icon_login", "#6c63d9", '<circle cx="28" cy="25" r="8" fill="#ffffff"/>'
         '<path d="M14 47 Q14 34 28 34 Q42 34 42 47 Z" fill="#ffffff"/>'
         '<rect x="44" y="22" width="4" height="16" rx="2" fill="#ffffff"/><rect x="38" y="28" width="16" height="4" rx="2" fill="#ffffff"/>')
    star = "32,13 37.5,25 50,26.5 40.5,35 43.5,48 32,41 20.5,48 23.5,35 14,26.5 26.5,25"
    icon("settings_icon_rate", "#f39c3d", f'<polygon points="{star}" fill="#ffffff" stroke="#ffffff" stroke-width="2" '
         'stroke-linejoin="round"/>')
    icon("settings_icon_share", "#2fb8ac", '<path d="M23 32 L41 22 M23 32 L41 42" stroke="#ffffff" stroke-width="4"/>'
         '<circle cx="22" cy="32" r="6.5" fill="#ffffff"/><circle cx="42" cy="21" r="6.5" fill="#ffffff"/>'
         '<circle cx="42" cy="43" r="6.5" fill="#ffffff"/>')
    icon("settings_icon_games", "#b25fd3", '<rect x="12" y="22" width="40" height="22" rx="11" fill="#ffffff"/>'
         '<rect x="20" y="30" width="10" height="4" rx="1.5" fill="#b25fd3"/><rect x="23" y="27" width="4" height="10" rx="1.5" fill="#b25fd3"/>'
         '<circle cx="40" cy="29" r="2.6" fill="#b25fd3"/><circle cx="44" cy="35" r="2.6" fill="#b25fd3"/>')
    icon("settings_icon_support", "#5cc26f", '<rect x="14" y="20" width="36" height="25" rx="4" fill="#ffffff"/>'
         '<path d="M16 23 L32 35 L48 23" fill="none" stroke="#5cc26f" stroke-width="3.5" stroke-linejoin="round"/>')
    icon("settings_icon_profile", "#f27ab4", '<circle cx="32" cy="24" r="9" fill="#ffffff"/>'
         '<path d="M16 48 Q16 35 32 35 Q48 35 48 48 Z" fill="#ffffff"/>')
    icon("settings_icon_id", "#6b7386", '<rect x="13" y="19" width="38" height="27" rx="4" fill="#ffffff"/>'
         '<circle cx="24" cy="30" r="4.5" fill="#6b7386"/><path d="M17 41 Q24 34 31 41 Z" fill="#6b7386"/>'
         '<rect x="34" y="27" width="12" height="3.5" rx="1.5" fill="#6b7386"/><rect x="34" y="34" width="9" height="3.5" rx="1.5" fill="#6b7386"/>')
    icon("settings_icon_privacy", "#2fb8ac", '<path d="M32 13 L48 19 V31 Q48 44 32 51 Q16 44 16 31 V19 Z" fill="#ffffff"/>'
         '<path d="M25 32 L30 37 L40 26" fill="none" stroke="#2fb8ac" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>')
    icon("settings_icon_legal", "#5b6aa8", '<path d="M20 13 H38 L46 21 V51 H20 Z" fill="#ffffff"/>'
         '<path d="M38 13 V21 H46" fill="#dfe3f5"/>'
         '<path d="M25 29 H41 M25 36 H41 M25 43 H35" stroke="#5b6aa8" stroke-width="3" stroke-linecap="round"/>')
    save("settings_icon_copy", 48, 48, '<rect x="16" y="6" width="24" height="28" rx="5" fill="none" stroke="#ffffff" stroke-width="4"/>'
         '<rect x="8" y="14" width="24" height="28" rx="5" fill="#5b6aa8" stroke="#ffffff" stroke-width="4"/>')

    # The support form: light fields and the outcome's round marks.
    save("support_field", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="22" fill="#2b2f4a"/>'
         '<rect x="3" y="4" width="90" height="89" rx="19" fill="#f4f1ea"/>', (26, 26, 26, 26))
    save("support_check", 96, 96, '<circle cx="48" cy="48" r="46" fill="#3a8f4b"/><circle cx="48" cy="46" r="43" fill="#5cc26f"/>'
         '<path d="M29 47 L42 60 L67 34" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')
    save("support_alert", 96, 96, '<circle cx="48" cy="48" r="46" fill="#a2383f"/><circle cx="48" cy="46" r="43" fill="#e8505b"/>'
         '<rect x="43" y="22" width="10" height="32" rx="5" fill="#ffffff"/><circle cx="48" cy="66" r="6" fill="#ffffff"/>')
    # The one-line toast over a screen.
    save("toast_bg", 96, 96, '<rect x="0" y="0" width="96" height="96" rx="40" fill="#14172b" fill-opacity="0.94"/>'
         '<rect x="2" y="2" width="92" height="92" rx="38" fill="none" stroke="#ffffff" stroke-opacity="0.12" stroke-width="2"/>',
         (42, 42, 42, 42))
