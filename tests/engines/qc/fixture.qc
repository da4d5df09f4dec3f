// The fixture's game: nothing happens in it. A DarkPlaces server adds bots named by cvars, so a
// query reports players: fixture_bots 1 turns it on, fixture_bot1 .. fixture_bot4 name them and
// fixture_bot1_frags .. fixture_bot4_frags give their frags. Leave fixture_bots unset on other
// engines: the builtins that add bots are DarkPlaces' own.

void(string s) precache_model = #20;
void(entity e, string m) setmodel = #3;
float(string s) cvar = #45;
string(string s) strzone = #118;
string(string s) cvar_string = #448;
entity() spawnclient = #454;

float bots_added;

void(string name_cvar, string frags_cvar) AddBot = {
	local string bot_name;
	local entity bot;

	bot_name = cvar_string(name_cvar);
	if (bot_name == "")
		return;
	bot = spawnclient();
	if (bot == world)
		return;
	bot.netname = strzone(bot_name);
	bot.frags = cvar(frags_cvar);
};

void() StartFrame = {
	if (bots_added)
		return;
	bots_added = 1;
	if (cvar("fixture_bots") < 1)
		return;
	AddBot("fixture_bot1", "fixture_bot1_frags");
	AddBot("fixture_bot2", "fixture_bot2_frags");
	AddBot("fixture_bot3", "fixture_bot3_frags");
	AddBot("fixture_bot4", "fixture_bot4_frags");
};

void() main = {};
void() PlayerPreThink = {};
void() PlayerPostThink = {};
void() ClientKill = {};
void() ClientConnect = {};
void() PutClientInServer = {
	setmodel(self, "progs/player.mdl");
};
void() ClientDisconnect = {};
void() SetNewParms = {};
void() SetChangeParms = {};

// QuakeSpasm gives every player entity the player model: it must be precached.
void() worldspawn = {
	precache_model("progs/player.mdl");
};
void() info_player_start = {};
void() info_player_deathmatch = {};
void() info_player_coop = {};
